// Planted: game code reaching the product by a path relative to itself.
#include "../../../../src/saves/include/saves/rescue.hpp"
