/*
 * Starts a program detached on Windows, with no window and all three standard handles on the null
 * device. The program and its arguments are turned from UTF-8 into UTF-16 and joined into one
 * command line. The null device is opened inheritable and passed to createProcess, whose attribute
 * list limits inheritance to that single handle. The child's process and thread handles are closed
 * at once, so nothing here waits for it.
 */
#include "platform/ChildProcess.h"

#include "platform/windows/CommandLine.h"
#include "text/Utf16.h"

#include <windows.h>

#include <memory>

namespace lindquay {
namespace {

// The null device, opened inheritable: the only handle the program is given.
HANDLE openNullDevice() {
    // The handle must be inheritable: PROC_THREAD_ATTRIBUTE_HANDLE_LIST accepts only inheritable
    // handles.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inheritable, OPEN_EXISTING, 0, nullptr);
}

// Starts the program with the attribute list that lets it inherit `nullDevice` alone; other
// threads may make inheritable handles meanwhile, and none of those reaches it.
bool createProcess(const std::wstring& program, std::wstring& line, HANDLE nullDevice) {
    SIZE_T size = 0;
    // With no list given, this call only reports the size needed; it fails by design, so its
    // result is not checked.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    const auto storage = std::make_unique<char[]>(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.get());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
        return false;
    }
    HANDLE inherited[] = {nullDevice};
    bool started = false;
    if (UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited,
                                  sizeof inherited, nullptr, nullptr)) {
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = nullDevice;
        startup.StartupInfo.hStdOutput = nullDevice;
        startup.StartupInfo.hStdError = nullDevice;
        startup.lpAttributeList = attributes;
        PROCESS_INFORMATION process{};
        // Inheritance must be switched on for the handle list to apply; the list then narrows it
        // to nullDevice alone.
        started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                 CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT |
                                     EXTENDED_STARTUPINFO_PRESENT,
                                 nullptr, nullptr, &startup.StartupInfo, &process);
        if (started) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    // Runs whenever the list was set up, whether or not the start succeeded; the storage itself
    // goes with the unique_ptr afterwards.
    DeleteProcThreadAttributeList(attributes);
    return started;
}

} // namespace

bool startDetachedProcess(const std::string& program, const std::vector<std::string>& arguments) {
    const std::optional<std::wstring> wideProgram = utf8ToUtf16(program);
    if (!wideProgram) {
        return false;
    }
    std::vector<std::wstring> wideArguments;
    for (const std::string& argument : arguments) {
        std::optional<std::wstring> wide = utf8ToUtf16(argument);
        // An argument holding a null character would cut the command line short, so it is refused.
        if (!wide || wide->find(L'\0') != std::wstring::npos) {
            return false;
        }
        wideArguments.push_back(std::move(*wide));
    }
    std::optional<std::wstring> line = commandLine(*wideProgram, wideArguments);
    if (!line) {
        return false;
    }
    const HANDLE nullDevice = openNullDevice();
    if (nullDevice == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool started = createProcess(*wideProgram, *line, nullDevice);
    // Closed whether or not the start succeeded; a started child keeps its own inherited copy.
    CloseHandle(nullDevice);
    return started;
}

} // namespace lindquay
