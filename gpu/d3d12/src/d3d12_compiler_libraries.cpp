#include "gpu/d3d12/d3d12_interface.hpp"
#include "gpu/d3d12/d3d12_shader_compiler_interfaces.hpp"

#include "d3d12_system.hpp"

#include <array>
#include <atomic>
#include <cstdio>
#include <string>

namespace gpu {

namespace {

struct CompilerLibrary {
    const wchar_t* name;
    bool required;
};

// The compiler needs the validator ("dxil.dll") to sign what it builds, so
// the validator comes first.
constexpr std::array<CompilerLibrary, 2> compilerLibraries = {{
    {L"dxil.dll", true},
    {L"dxcompiler.dll", true},
}};

constexpr DWORD modulePathCapacity = 520;

using CreateInstance = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);

// The compiler's entry, set by the last load that found both libraries.
// The set-up thread loads before any compiling thread starts.
std::atomic<CreateInstance> compilerEntry{nullptr};

} // namespace

bool loadCompilerLibrariesFrom(const std::wstring& folder) {
    compilerEntry = nullptr;
    HMODULE compiler = nullptr;
    for (const CompilerLibrary& library : compilerLibraries) {
        const std::wstring path = folder + library.name;
        // By full path, with the libraries' own dependencies looked up in
        // their folder and the system's: a copy in the working folder is
        // never picked up, and a missing library is a clear failure here
        // instead of a program that cannot start.
        const DWORD searchFlags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;
        const HMODULE module = LoadLibraryExW(path.c_str(), nullptr, searchFlags);
        // The log is UTF-8: the C runtime would turn a wide path into the
        // ANSI code page, and stop at the first character outside it.
        if (module == nullptr && library.required) {
            const DWORD error = GetLastError();
            std::fprintf(stderr, "LoadLibraryW with path %s failed with error code 0x%lX\n",
                         toUtf8(path.c_str()).c_str(), error);
            return false;
        }
        compiler = module;
    }
    // The last library of the list is the compiler.
    const auto entry =
        reinterpret_cast<CreateInstance>(reinterpret_cast<void*>(GetProcAddress(compiler, "DxcCreateInstance")));
    if (entry == nullptr) {
        std::fprintf(stderr, "GetProcAddress for DxcCreateInstance failed with error code 0x%lX\n", GetLastError());
        return false;
    }
    compilerEntry = entry;
    return true;
}

bool loadCompilerLibraries() {
    HMODULE module = nullptr;
    const DWORD lookupFlags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExW(lookupFlags, reinterpret_cast<LPCWSTR>(&loadCompilerLibraries), &module)) {
        std::fprintf(stderr, "GetModuleHandleExW failed with error code 0x%lX\n", GetLastError());
        return false;
    }

    std::wstring folder(modulePathCapacity, L'\0');
    const DWORD length = GetModuleFileNameW(module, folder.data(), modulePathCapacity);
    if (length == 0 || length >= modulePathCapacity) {
        std::fprintf(stderr, "GetModuleFileNameW failed with error code 0x%lX\n", GetLastError());
        return false;
    }
    folder.resize(length);
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return loadCompilerLibrariesFrom(folder);
}

HRESULT createCompilerInstance(REFCLSID classId, REFIID interfaceId, void** object) {
    const CreateInstance entry = compilerEntry;
    if (entry == nullptr) {
        *object = nullptr;
        return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
    }
    return entry(classId, interfaceId, object);
}

} // namespace gpu
