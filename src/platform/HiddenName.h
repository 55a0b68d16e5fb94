#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lindquay {

// A hidden name beside a path, for a new file that is to take the path's place:
// "<folder>.<name>.<12 hex digits>", the folder part as in the path (up to its last host
// separator), the digits the lowest 48 bits of `number`, lowest first. In the host's byte form
// (UTF-8) or in the wide form of Windows's calls.
std::string hiddenNameBeside(std::string_view path, std::uint64_t number);
std::wstring hiddenNameBeside(std::wstring_view path, std::uint64_t number);

} // namespace lindquay
