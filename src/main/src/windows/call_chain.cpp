#include "call_chain.hpp"

#include <windows.h>

#include <cstdio>

// Windows keeps no names of the program's functions at run time: each frame
// is named by its module and offset, as the crash capture names them.
std::string quarn::call_chain() {
    void* frames[16];
    const USHORT count = RtlCaptureStackBackTrace(2, 16, frames, nullptr);
    std::string chain;
    for (USHORT i = 0; i < count && i < 6; ++i) {
        HMODULE module = nullptr;
        const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
        char name[MAX_PATH] = "?";
        if (GetModuleHandleExA(flags, static_cast<LPCSTR>(frames[i]), &module)) {
            char path[MAX_PATH] = {};
            const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
            const char* file = path;
            for (DWORD at = 0; at < length; ++at)
                if (path[at] == '\\' || path[at] == '/')
                    file = path + at + 1;
            std::snprintf(name, sizeof name, "%s+0x%llx", file,
                          static_cast<unsigned long long>(static_cast<const char*>(frames[i]) -
                                                          reinterpret_cast<const char*>(module)));
        }
        chain += i == 0 ? " " : " < ";
        chain += name;
    }
    return chain;
}
