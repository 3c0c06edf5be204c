#include "child_process.hpp"

#include <windows.h>

#include <vector>

namespace {
// Far beyond what one short child needs on a loaded machine under Wine.
constexpr DWORD patient_timeout_ms = 60000;
} // namespace

std::optional<unsigned long> run_this_program(const std::string& test_filter, const wchar_t* variable,
                                              const std::wstring& value) {
    wchar_t program[MAX_PATH * 4] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH * 4);
    std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_catch_exceptions=0 --gtest_filter=" +
                           std::wstring(test_filter.begin(), test_filter.end());
    std::vector<wchar_t> line(command.begin(), command.end());
    line.push_back(L'\0');
    SetEnvironmentVariableW(variable, value.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    const BOOL started =
        CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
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
        WaitForSingleObject(child.hProcess, INFINITE);
    }
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return exit_code;
}
