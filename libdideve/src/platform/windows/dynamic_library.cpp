// Native mod libraries on Windows: loaded by full path, their own
// dependencies looked up in their folder and the system's, never in the
// working folder.
#include <dideve/mods/dynamic_library.hpp>

#include <windows.h>

namespace dideve::mods {

const char* const DynamicLibrary::platform_extension = ".dll";

DynamicLibrary::DynamicLibrary(const std::filesystem::path& path) {
    const std::filesystem::path full = std::filesystem::absolute(path);
    handle = LoadLibraryExW(full.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (handle == nullptr) {
        return;
    }
    if (const auto* version = reinterpret_cast<const uint32_t*>(get_symbol("dideve_api_version"))) {
        api_version = *version;
    }
}

DynamicLibrary::~DynamicLibrary() { close(); }

void* DynamicLibrary::get_symbol(const char* name) const {
    return handle == nullptr ? nullptr : reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void DynamicLibrary::close() {
    if (handle != nullptr) {
        FreeLibrary(static_cast<HMODULE>(handle));
        handle = nullptr;
    }
}

} // namespace dideve::mods
