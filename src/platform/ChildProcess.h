#pragma once

#include <string>
#include <vector>

namespace lindquay {

// Starts a program (host paths and arguments, UTF-8) without a shell, with standard input and
// output on the null device (/dev/null on Linux, NUL on Windows), and does not wait for it to
// end; nothing of it is kept (on Linux it is never left behind as a zombie; on Windows its
// handles are closed, and it inherits no other handle). True when the program was started: it
// exists and could be run. Safe to call while other threads run.
bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments);

} // namespace lindquay
