/*
 * Prints the function and site that could not be resumed to stderr, then aborts the process.
 */
#include <resumable/site_stack.hpp>

#include <cstdio>
#include <cstdlib>

extern "C" void ss_resume_fail(dideve_context*, uint32_t function_vram, uint32_t site) {
    std::fprintf(stderr, "[savestate] resume failed: function %08X has no call site %u\n", function_vram, site);
    std::abort();
}
