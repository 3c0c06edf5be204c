#include <dideve/contract.hpp>
#include <divederirid/fatal_exit.hpp>

#include <cstdio>
#include <cstdlib>

// A trap means the translated code reached a place the MIPS code could not
// go on from; there is nothing to recover, so the process ends at once with
// its one line (flushed first, since _Exit skips the stdio teardown).
extern "C" void switch_error(const char* function_name, uint32_t jump_vram, uint32_t table_vram) {
    std::printf("Switch-case out of bounds in %s at 0x%08X for jump table at 0x%08X\n", function_name, jump_vram,
                table_vram);
    std::fflush(stdout);
    divederirid::fatal_exit(1);
}

extern "C" void do_break(uint32_t vram) {
    std::printf("Encountered break at original vram 0x%08X\n", vram);
    std::fflush(stdout);
    divederirid::fatal_exit(1);
}
