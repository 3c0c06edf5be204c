// A small program for the process tests to start. Its first argument says
// what it does:
//   tell ARGUMENTS...  writes each argument as the system split its command
//                      line, one "[argument]" a line, then QUARN_PROBE on
//                      standard error, and exits with 7;
//   where              writes its working folder;
//   hang               starts a copy of itself that never ends (holding
//                      none of its handles), writes "started PID" with
//                      that copy's id, and never ends either;
//   rest               never ends;
//   rest-until-input   ends when its standard input closes;
//   done               exits with 0.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

void write(DWORD which, const std::wstring& text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(which), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

int hang(const wchar_t* program) {
    std::wstring line = L"\"" + std::wstring(program) + L"\" rest";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &started)) {
        return 2;
    }
    write(STD_OUTPUT_HANDLE, L"started " + std::to_wstring(started.dwProcessId) + L"\n");
    Sleep(INFINITE);
    return 0;
}

} // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring mode = count > 1 ? arguments[1] : L"";
    if (mode == L"tell") {
        for (int i = 2; i < count; ++i) {
            write(STD_OUTPUT_HANDLE, L"[" + std::wstring(arguments[i]) + L"]\n");
        }
        wchar_t value[256] = {};
        GetEnvironmentVariableW(L"QUARN_PROBE", value, 256);
        write(STD_ERROR_HANDLE, std::wstring(value) + L"\n");
        return 7;
    }
    if (mode == L"where") {
        wchar_t folder[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, folder);
        write(STD_OUTPUT_HANDLE, folder);
        return 0;
    }
    if (mode == L"hang") {
        wchar_t program[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, program, MAX_PATH);
        return hang(program);
    }
    if (mode == L"rest") {
        Sleep(INFINITE);
    }
    if (mode == L"rest-until-input") {
        char byte = 0;
        DWORD got = 0;
        while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &got, nullptr) && got > 0) {
        }
        return 0;
    }
    return mode == L"done" ? 0 : 3;
}
