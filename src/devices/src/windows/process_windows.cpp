// Programs started with CreateProcessW. Windows hands a program one command
// line, so the argument vector is quoted by the rules the C runtime (and
// CommandLineToArgvW) splits it by: every argument, spaces and quotes
// included, arrives as it was given. A run with a deadline puts the program
// in a job object and ends the whole job at the deadline (adb, for one,
// starts helpers of its own).
#include <devices/process.hpp>

#include <windows.h>

#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace quarn::devices {
namespace {

std::wstring widen(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string system_message(DWORD code) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = "error " + std::to_string(code);
    if (text != nullptr) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
        if (length > 1) {
            message.assign(static_cast<size_t>(length - 1), '\0');
            WideCharToMultiByte(CP_UTF8, 0, text, -1, message.data(), length, nullptr, nullptr);
            while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
                message.pop_back();
            }
        }
        LocalFree(text);
    }
    return message;
}

// One argument quoted so that the runtime's splitting gives it back
// unchanged: backslashes count only before a quote, where they are doubled.
void append_quoted(std::wstring& line, const std::wstring& argument) {
    if (!line.empty()) {
        line += L' ';
    }
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            line.append(backslashes * 2 + 1, L'\\');
        } else {
            line.append(backslashes, L'\\');
        }
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::wstring command_line_for(const ProcessStart& start) {
    std::wstring line;
    append_quoted(line, start.program.wstring());
    for (const std::string& argument : start.arguments) {
        append_quoted(line, widen(argument));
    }
    return line;
}

bool same_name(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

// This program's environment with the start's variables set over it (names
// compared as Windows compares them, without regard to case).
std::wstring environment_for(const ProcessStart& start) {
    std::vector<std::pair<std::wstring, std::wstring>> changes;
    for (const auto& [name, value] : start.environment) {
        changes.emplace_back(widen(name), widen(value));
    }
    std::wstring block;
    wchar_t* current = GetEnvironmentStringsW();
    for (const wchar_t* entry = current; entry != nullptr && *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring text = entry;
        // Entries such as "=C:=C:\\" name per-drive folders; they are kept.
        const size_t equals = text.find(L'=', 1);
        const std::wstring name = text.substr(0, equals);
        bool replaced = false;
        for (const auto& change : changes) {
            replaced = replaced || same_name(change.first, name);
        }
        if (!replaced) {
            block += text;
            block += L'\0';
        }
    }
    FreeEnvironmentStringsW(current);
    for (const auto& [name, value] : changes) {
        block += name + L"=" + value;
        block += L'\0';
    }
    block += L'\0';
    return block;
}

struct Started {
    PROCESS_INFORMATION process{};
    std::string error;
};

Started create(const ProcessStart& start, STARTUPINFOW& startup, bool inherit_handles, DWORD flags) {
    Started started;
    std::wstring line = command_line_for(start);
    std::wstring environment = environment_for(start);
    const std::wstring folder = start.working_folder.wstring();
    if (!CreateProcessW(start.program.c_str(), line.data(), nullptr, nullptr, inherit_handles,
                        flags | CREATE_UNICODE_ENVIRONMENT, environment.data(),
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started.process)) {
        started.error = system_message(GetLastError());
    }
    return started;
}

} // namespace

const char* const process_start_call = "CreateProcessW";

bool start_process(const ProcessStart& start, std::string& error) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    Started started = create(start, startup, FALSE, 0);
    if (!started.error.empty()) {
        error = started.error;
        return false;
    }
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    return true;
}

ProcessOutcome run_process(const ProcessStart& start, std::chrono::milliseconds deadline, Output output) {
    ProcessOutcome outcome;
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    std::vector<char> attributes;
    if (output == Output::Capture) {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        if (!CreatePipe(&read_end, &write_end, &inheritable, 0)) {
            outcome.error = system_message(GetLastError());
            return outcome;
        }
        SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = nullptr;
        startup.StartupInfo.hStdOutput = write_end;
        startup.StartupInfo.hStdError = write_end;
        // Only the pipe's writing end is inherited, not every inheritable
        // handle this program holds.
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        attributes.resize(size);
        startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
        InitializeProcThreadAttributeList(startup.lpAttributeList, 1, 0, &size);
        UpdateProcThreadAttribute(startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &write_end,
                                  sizeof write_end, nullptr, nullptr);
    }
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr) {
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }
    const DWORD flags =
        CREATE_SUSPENDED | CREATE_NO_WINDOW | (startup.lpAttributeList != nullptr ? EXTENDED_STARTUPINFO_PRESENT : 0);
    Started started = create(start, startup.StartupInfo, output == Output::Capture, flags);
    if (startup.lpAttributeList != nullptr) {
        DeleteProcThreadAttributeList(startup.lpAttributeList);
    }
    if (write_end != nullptr) {
        CloseHandle(write_end);
    }
    if (!started.error.empty()) {
        outcome.error = started.error;
        if (read_end != nullptr) {
            CloseHandle(read_end);
        }
        if (job != nullptr) {
            CloseHandle(job);
        }
        return outcome;
    }
    // In the job before its first instruction, so that whatever it starts
    // is in the job too.
    if (job != nullptr) {
        AssignProcessToJobObject(job, started.process.hProcess);
    }
    ResumeThread(started.process.hThread);
    CloseHandle(started.process.hThread);

    // The output is read on a thread of its own until the pipe closes, so a
    // full pipe never holds the program and the wait below sees only its
    // end or the deadline.
    std::thread reader;
    if (read_end != nullptr) {
        reader = std::thread([read_end, &outcome] {
            char chunk[4096];
            DWORD got = 0;
            while (ReadFile(read_end, chunk, sizeof chunk, &got, nullptr) && got > 0) {
                outcome.output.append(chunk, got);
            }
        });
    }
    const DWORD waited = WaitForSingleObject(started.process.hProcess, static_cast<DWORD>(deadline.count()));
    const bool ended = waited == WAIT_OBJECT_0;
    if (!ended) {
        if (job != nullptr) {
            TerminateJobObject(job, 1);
        }
        TerminateProcess(started.process.hProcess, 1);
        WaitForSingleObject(started.process.hProcess, INFINITE);
    }
    DWORD code = 1;
    GetExitCodeProcess(started.process.hProcess, &code);
    CloseHandle(started.process.hProcess);
    // Helpers the program left running hold the pipe open: the job ends
    // them before the reader is waited for.
    if (job != nullptr) {
        TerminateJobObject(job, 1);
        CloseHandle(job);
    }
    if (reader.joinable()) {
        reader.join();
        CloseHandle(read_end);
    }
    outcome.end = ended ? ProcessEnd::Exited : ProcessEnd::Killed;
    outcome.exit_code = ended ? static_cast<int>(code) : 1;
    return outcome;
}

std::string own_process_id() { return std::to_string(GetCurrentProcessId()); }

fs::path own_program_file() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void wait_for_process_in_environment(std::chrono::milliseconds limit) {
    const char* value = std::getenv("QUARN_WAIT_PID");
    if (value == nullptr || *value == '\0') {
        return;
    }
    const unsigned long pid = std::strtoul(value, nullptr, 10);
    if (pid > 0) {
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
        if (process != nullptr) {
            WaitForSingleObject(process, static_cast<DWORD>(limit.count()));
            CloseHandle(process);
        }
    }
    // Both the runtime's copy and the process's own block lose it.
    _putenv_s("QUARN_WAIT_PID", "");
    SetEnvironmentVariableW(L"QUARN_WAIT_PID", nullptr);
}

} // namespace quarn::devices
