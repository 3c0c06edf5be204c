// Words of the product that game code reads directly and never writes.
#pragma once

#include <cstdint>

// Non-zero while an Advanced season runs.
extern "C" const int32_t quarn_adv;
// Non-zero while the 32-team season runs.
extern "C" const int32_t quarn_s32;
