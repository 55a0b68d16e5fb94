#include "platform/HostPath.h"

// Windows splits paths at both the backslash and the slash, and writes the backslash.
namespace lindquay {

const char kHostSeparator = '\\';
const std::string_view kHostSeparators = "\\/";
const bool kHostNamesIgnoreCase = true;

} // namespace lindquay
