// Planted: a folder on the store's own path, left again by "..".
#include <saves/../../../presentation/include/presentation/replay.hpp>
