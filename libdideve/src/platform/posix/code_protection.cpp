// Changing the protection of the program's own code pages on POSIX
// systems. While a function is redirected its pages stay executable: other
// code on the same pages (the code doing the change among it) may run.
#include <dideve/mods/function_patching.hpp>

#include <sys/mman.h>
#include <unistd.h>

namespace dideve::mods {

namespace {

bool change_protection(void* address, std::size_t size, int protection) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(address) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(address) + size + page - 1) & ~(page - 1);
    return mprotect(reinterpret_cast<void*>(start), end - start, protection) == 0;
}

} // namespace

bool unprotect(void* address, std::size_t size) {
    return change_protection(address, size, PROT_READ | PROT_WRITE | PROT_EXEC);
}

bool protect(void* address, std::size_t size) { return change_protection(address, size, PROT_READ | PROT_EXEC); }

} // namespace dideve::mods
