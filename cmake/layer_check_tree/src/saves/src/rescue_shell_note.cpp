// Planted: a store reaching the shell, a comment inside the directive.
#include /* the shell */ "../../main/include/quarn/rom_display_name.hpp"
