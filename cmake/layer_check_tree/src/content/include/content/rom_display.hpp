#pragma once
// Planted: a store's header reaching the shell.
#include "../../../main/include/quarn/rom_display_name.hpp"
