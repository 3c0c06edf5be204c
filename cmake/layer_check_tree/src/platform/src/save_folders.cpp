// Planted: the platform services reaching a store above them.
#include "../../saves/include/saves/rescue.hpp"
