// Changing the protection of the program's own code pages on Windows. While
// a function is redirected its pages stay executable: other code on the
// same pages (the code doing the change among it) may run.
#include <dideve/mods/function_patching.hpp>

#include <windows.h>

namespace dideve::mods {

namespace {

bool change_protection(void* address, std::size_t size, DWORD protection) {
    DWORD previous = 0;
    if (!VirtualProtect(address, size, protection, &previous)) {
        return false;
    }
    FlushInstructionCache(GetCurrentProcess(), address, size);
    return true;
}

} // namespace

bool unprotect(void* address, std::size_t size) { return change_protection(address, size, PAGE_EXECUTE_READWRITE); }

bool protect(void* address, std::size_t size) { return change_protection(address, size, PAGE_EXECUTE_READ); }

} // namespace dideve::mods
