#include <divederirid/native_thread.hpp>

#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

std::wstring widen(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string narrow(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return {};
    }
    std::string narrow(static_cast<size_t>(length - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

} // namespace

// Windows keeps a thread's whole name, so nothing is cut.
void divederirid::set_native_thread_name(const std::string& name) {
    SetThreadDescription(GetCurrentThread(), widen(name).c_str());
}

std::string divederirid::get_native_thread_name() {
    wchar_t* description = nullptr;
    if (FAILED(GetThreadDescription(GetCurrentThread(), &description)) || description == nullptr) {
        return {};
    }
    std::string name = narrow(description);
    LocalFree(description);
    return name;
}

void divederirid::set_native_thread_priority(ThreadPriority priority) {
    if (static_cast<int>(priority) < 0 || static_cast<int>(priority) > static_cast<int>(ThreadPriority::Critical)) {
        throw std::runtime_error("Invalid thread priority!");
    }
}
