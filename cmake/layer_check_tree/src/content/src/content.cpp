#include <content/rom_names.hpp>
