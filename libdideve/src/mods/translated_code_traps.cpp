// A conditional trap in translated code (the compiler places one after
// every division, against a zero divisor) means that the code cannot go on:
// the user is told where, and the program ends as the CPU's trap would
// have ended the game.
#include <dideve/mods/code_handles.hpp>

#include <divederirid/error_handling.hpp>

#include <cstdio>

namespace dideve::mods {

namespace {

// What the code field stands for by the compilers' convention.
std::string trap_reason(uint32_t code) {
    switch (code) {
    case 6:
        return "overflow";
    case 7:
        return "division by zero";
    default:
        return "trap code " + std::to_string(code);
    }
}

} // namespace

void trap_in_translated_code(const char* module_name, const char* function_name, uint32_t vram, uint32_t code) {
    char address[16];
    std::snprintf(address, sizeof(address), "0x%08X", vram);
    const std::string message = std::string("Fatal error in ") + module_name + ": trap in function \"" + function_name +
                                "\" at " + address + " (" + trap_reason(code) + ").\n";
    divederirid::error_handling::message_box(message.c_str());
    divederirid::error_handling::quick_exit("libdideve/src/mods", __LINE__, "trap_in_translated_code", 1);
}

} // namespace dideve::mods
