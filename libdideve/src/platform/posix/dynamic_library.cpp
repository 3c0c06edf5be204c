// Native mod libraries on POSIX systems: dlopen with every symbol bound at
// once and kept local to the library.
#include <dideve/mods/dynamic_library.hpp>

#include <dlfcn.h>

namespace dideve::mods {

const char* const DynamicLibrary::platform_extension = ".so";

DynamicLibrary::DynamicLibrary(const std::filesystem::path& path) {
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return;
    }
    if (const auto* version = static_cast<const uint32_t*>(dlsym(handle, "dideve_api_version"))) {
        api_version = *version;
    }
}

DynamicLibrary::~DynamicLibrary() { close(); }

void* DynamicLibrary::get_symbol(const char* name) const { return handle == nullptr ? nullptr : dlsym(handle, name); }

void DynamicLibrary::close() {
    if (handle != nullptr) {
        dlclose(handle);
        handle = nullptr;
    }
}

} // namespace dideve::mods
