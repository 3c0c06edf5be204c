/*
 * Names the calling thread and reads the name back, converting between UTF-8 and the wide strings
 * Windows uses. Both kernel32 routines are looked up at run time, and a failed lookup makes naming
 * a no-op and reading give an empty string.
 */
#include <divederirid/native_thread.hpp>

#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

// The first call only measures, the second writes. The length is passed explicitly, so no
// terminator is counted, and an empty text gives an empty result.
std::wstring widen(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// The MinGW headers do not declare them, and Windows before 10 (1607) lacks
// them: there threads stay unnamed.
using SetThreadDescriptionRoutine = HRESULT(WINAPI*)(HANDLE thread, const wchar_t* description);
using GetThreadDescriptionRoutine = HRESULT(WINAPI*)(HANDLE thread, wchar_t** description);

template <typename Routine>
Routine find_kernel_routine(const char* name) {
    // kernel32 is loaded in every Windows process, so its handle needs neither loading nor
    // releasing.
    return reinterpret_cast<Routine>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

std::string narrow(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With -1 the length includes the terminator: "abc" measures 4 and needs a string of 3. Zero
    // means failure and 1 an empty text.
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
    // Looked up once, on the first call; initialization of a local static is thread-safe.
    static const auto set_description = find_kernel_routine<SetThreadDescriptionRoutine>("SetThreadDescription");
    if (set_description != nullptr) {
        set_description(GetCurrentThread(), widen(name).c_str());
    }
}

std::string divederirid::get_native_thread_name() {
    static const auto get_description = find_kernel_routine<GetThreadDescriptionRoutine>("GetThreadDescription");
    wchar_t* description = nullptr;
    if (get_description == nullptr || FAILED(get_description(GetCurrentThread(), &description)) ||
        description == nullptr) {
        return {};
    }
    std::string name = narrow(description);
    // The system allocated this buffer for the caller, so it is freed here, after the copy is
    // made.
    LocalFree(description);
    return name;
}

void divederirid::set_native_thread_priority(ThreadPriority priority) {
    if (static_cast<int>(priority) < 0 || static_cast<int>(priority) > static_cast<int>(ThreadPriority::Critical)) {
        throw std::runtime_error("Invalid thread priority!");
    }
}
