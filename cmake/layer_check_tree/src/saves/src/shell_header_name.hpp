#pragma once
// Planted with rescue_shell_header_macro.cpp: the shell's header by a name
// a macro gives.
#define SHELL_NAME_HEADER "../../main/include/quarn/rom_display_name.hpp"
