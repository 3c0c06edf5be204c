/*
 * Names the nearest callers of the current point as one string, innermost first, such as " a < b <
 * c", by walking up to 16 stack frames and keeping at most six named ones.
 */
#include "call_chain.hpp"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdlib>

// The program exports its symbols, so the dynamic linker names each frame.
std::string quarn::call_chain() {
    void* frames[16];
    const int count = backtrace(frames, 16);
    std::string chain;
    int kept = 0;
    for (int i = 0; i < count && kept < 6; ++i) {
        Dl_info info{};
        if (dladdr(frames[i], &info) == 0 || info.dli_sname == nullptr) {
            continue;
        }
        int status = 0;
        // __cxa_demangle allocates its result, so the text is copied before the free; a plain C
        // symbol fails to demangle and keeps its raw name.
        char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        const std::string name = status == 0 && demangled != nullptr ? demangled : info.dli_sname;
        std::free(demangled);
        if (name.find("debug_printf") != std::string::npos || name.find("game_printf") != std::string::npos ||
            name.find("backtrace_names") != std::string::npos || name.find("call_chain") != std::string::npos) {
            continue;
        }
        chain += kept == 0 ? " " : " < ";
        chain += name;
        ++kept;
    }
    return chain;
}
