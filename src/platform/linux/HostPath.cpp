#include "platform/HostPath.h"

// Linux splits paths at the slash alone: a backslash is an ordinary character of a name.
namespace lindquay {

const char kHostSeparator = '/';
const std::string_view kHostSeparators = "/";
const bool kHostNamesIgnoreCase = false;

} // namespace lindquay
