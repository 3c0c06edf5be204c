#include <quarn/startup.hpp>

// SDL's main wrapper renames this entry where a platform needs one.
#include <SDL_main.h>

int main(int argc, char** argv) { quarn::end_process(quarn::run_program(argc, argv)); }
