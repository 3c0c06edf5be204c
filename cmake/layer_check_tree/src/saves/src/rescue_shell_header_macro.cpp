// Planted: a store reaching the shell through a macro a header defines.
#include "shell_header_name.hpp"
#include SHELL_NAME_HEADER
