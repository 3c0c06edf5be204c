#include <quarn/platform.hpp>

#include "folder_names.hpp"
