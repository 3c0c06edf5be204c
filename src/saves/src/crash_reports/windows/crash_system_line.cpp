#include "../crash_system_line.hpp"

#include <windows.h>

namespace quarn::crash_report {

// The system's own version: GetVersionEx answers what the program's
// manifest allows it to see, ntdll the truth.
std::string crash_system_line() {
    using RtlGetVersionRoutine = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto get_version = reinterpret_cast<RtlGetVersionRoutine>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (get_version == nullptr || get_version(&info) != 0)
        return "system: Windows\n";
    return "system: Windows " + std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
           std::to_string(info.dwBuildNumber) + ", x86_64\n";
}

} // namespace quarn::crash_report
