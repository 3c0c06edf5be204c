/*
 * Builds a command line for the running program, lends the child one environment variable and
 * waits for its end within a bound. No value comes back both when the child could not start and
 * when it had to be ended.
 */
#include "child_process.hpp"

#include <velmor_test/watchdog.hpp>

#include <windows.h>

#include <chrono>
#include <vector>

namespace {
// A bound only a child that hangs reaches, however loaded the machine.
constexpr DWORD patient_timeout_ms =
    static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(velmor_test::stall_limit).count());
} // namespace

std::optional<unsigned long> run_this_program(const std::string& test_filter, const wchar_t* variable,
                                              const std::wstring& value) {
    wchar_t program[MAX_PATH * 4] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH * 4);
    // The quotes hold a path with spaces together. The filter is widened character by character,
    // which suits ASCII test names only.
    std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_catch_exceptions=0 --gtest_filter=" +
                           std::wstring(test_filter.begin(), test_filter.end());
    // CreateProcessW may write to the command line, so it gets a writable, null-terminated copy.
    std::vector<wchar_t> line(command.begin(), command.end());
    line.push_back(L'\0');
    SetEnvironmentVariableW(variable, value.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    const BOOL started =
        CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
    // The child got its copy of the environment at creation; later children must not inherit the
    // variable.
    SetEnvironmentVariableW(variable, nullptr);
    if (!started)
        return std::nullopt;
    std::optional<unsigned long> exit_code;
    if (WaitForSingleObject(child.hProcess, patient_timeout_ms) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(child.hProcess, &code);
        exit_code = code;
    } else {
        TerminateProcess(child.hProcess, 1);
        // TerminateProcess does not wait for the end, and until then the child may hold files
        // open.
        WaitForSingleObject(child.hProcess, INFINITE);
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return exit_code;
}
