// A test cartridge's program: the program as it ships, whose renderer
// knows the test cartridge's microcodes, and whose hash source accepts the
// cartridge.
#include "test_microcode.hpp"

#include <quarn/startup.hpp>

#include <SDL_main.h>

int main(int argc, char** argv) {
    quarn_test::teach_test_microcodes();
    quarn::end_process(quarn::run_program(argc, argv));
}
