#include <saves/rescue.hpp>

#include "save_folder.hpp"
