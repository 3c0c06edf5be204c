/*
 * Builds the Windows form of the system line from the version, the native architecture and the
 * first processor's name. Each lookup returns an empty string when it fails and system_value makes
 * that "?", so the line keeps its three parts, as in "Windows 10.0.19045, x86_64, ?".
 */
#include "system_description.hpp"

#include <windows.h>

#include <string>

namespace quarn {
namespace {

// The Apple path reads each value into 256 bytes; the same bound here.
std::string system_value(std::string value) {
    if (value.empty())
        return "?";
    value.resize(std::min<size_t>(value.size(), 255));
    return value;
}

// The system's own version: GetVersionEx answers what the program's
// manifest allows it to see, ntdll the truth.
std::string windows_version() {
    using RtlGetVersionRoutine = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto get_version = reinterpret_cast<RtlGetVersionRoutine>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW info{};
    // The structure's size has to be filled in before the call; a result of 0 is success.
    info.dwOSVersionInfoSize = sizeof(info);
    if (get_version == nullptr || get_version(&info) != 0)
        return {};
    return std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
           std::to_string(info.dwBuildNumber);
}

std::string processor_name() {
    char name[256] = {};
    DWORD size = sizeof(name);
    // A name too long for the buffer is an error here, not a cut-off string, and so ends as "?".
    if (RegGetValueA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString",
                     RRF_RT_REG_SZ, nullptr, name, &size) != ERROR_SUCCESS)
        return {};
    return name;
}

std::string machine() {
    SYSTEM_INFO info{};
    // Unlike GetSystemInfo, this gives a 32-bit process on 64-bit Windows the real architecture.
    GetNativeSystemInfo(&info);
    switch (info.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64:
        return "x86_64";
    case PROCESSOR_ARCHITECTURE_ARM64:
        return "arm64";
    default:
        return {};
    }
}

} // namespace

std::string system_description() {
    return "Windows " + system_value(windows_version()) + ", " + system_value(machine()) + ", " +
           system_value(processor_name()) + "\n";
}

} // namespace quarn
