/*
 * Builds one Windows command line from a program path and its arguments. The path is put in quotes
 * unchanged, and each argument goes through quotedArgument, so the started program splits the line
 * back into the same arguments.
 */
#include "platform/windows/CommandLine.h"

namespace lindquay {

std::wstring quotedArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            // A quote after n backslashes gets 2n+1 of them: the doubled ones stay backslashes,
            // and the last escapes the quote.
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    // Trailing backslashes are doubled so the closing quote stays a quote: `a b\` becomes `"a
    // b\\"`.
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

std::optional<std::wstring> commandLine(const std::wstring& program,
                                        const std::vector<std::wstring>& arguments) {
    if (program.find(L'"') != std::wstring::npos) {
        return std::nullopt;
    }
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments) {
        line.push_back(L' ');
        line.append(quotedArgument(argument));
    }
    return line;
}

} // namespace lindquay
