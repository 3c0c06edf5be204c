// Planted: a store reaching the shell through a macro of its own.
#define SHELL_NAME_HEADER "../../main/include/quarn/rom_display_name.hpp"
#include SHELL_NAME_HEADER
