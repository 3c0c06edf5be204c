/*
 * Defines ovl_a_func_8031D43C for the linker, appending the low word of r6 to one program-wide
 * list and returning r6 in r2.
 */
#include "camera_fakes.hpp"

#include <ovl_a/functions.hpp>

namespace camera_test {

std::vector<uint32_t>& director_flags() {
    static std::vector<uint32_t> noted;
    return noted;
}

} // namespace camera_test

extern "C" void ovl_a_func_8031D43C(uint8_t*, dideve_context* ctx) {
    camera_test::director_flags().push_back(static_cast<uint32_t>(ctx->r6));
    ctx->r2 = ctx->r6;
}
