// How far apart two records stand on the ground (x at +0, z at +8; f0),
// height left out: the same measure the pursuit takes.
#include "../ovl_a_code.hpp"

extern "C" void ovl_a_func_802FC810(uint8_t* rdram, dideve_context* ctx) { ovl_a_func_80316718(rdram, ctx); }
