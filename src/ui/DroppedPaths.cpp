/*
 * Joins dropped paths into one text; none dropped gives an empty text, two give "a\r\nb\r\n".
 */
#include "ui/DroppedPaths.h"

namespace lindquay {

std::string joinDroppedPaths(const std::vector<std::string>& paths) {
    if (paths.size() == 1) {
        return paths.front();
    }
    std::string text;
    for (const std::string& path : paths) {
        text += path;
        text += "\r\n";
    }
    return text;
}

} // namespace lindquay
