#include <content/rom_display.hpp>
