// A native library loaded into the program: a mod's own library of
// exports, or a mod's code compiled ahead of time. Each library states the
// version of the mod interface it was built for in its unsigned 32-bit
// variable "dideve_api_version".
#pragma once

#include <cstdint>
#include <filesystem>

namespace dideve::mods {

class DynamicLibrary {
public:
    // The file name extension of the platform's libraries.
    static const char* const platform_extension;
    // The API version of a library that does not state one.
    static constexpr uint32_t no_api_version = 0xFFFFFFFF;

    // Binds every symbol at once, and keeps them out of the program's
    // global namespace.
    explicit DynamicLibrary(const std::filesystem::path& path);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    bool good() const { return handle != nullptr; }
    uint32_t get_api_version() const { return api_version; }
    // The address of the symbol of exactly that name, or null.
    void* get_symbol(const char* name) const;
    void close();

private:
    void* handle = nullptr;
    uint32_t api_version = no_api_version;
};

} // namespace dideve::mods
