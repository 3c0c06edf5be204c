#include "camera_fakes.hpp"

#include <ovl_a/functions.hpp>

namespace camera_test {

std::vector<uint32_t>& director_flags() {
    static std::vector<uint32_t> noted;
    return noted;
}

} // namespace camera_test

namespace {

void no_wish(dideve_context* ctx) { ctx->r2 = 0; }

} // namespace

extern "C" {
void ovl_a_func_8031D43C(uint8_t*, dideve_context* ctx) {
    camera_test::director_flags().push_back(static_cast<uint32_t>(ctx->r6));
    ctx->r2 = ctx->r6;
}
void ovl_a_func_8031A6C0(uint8_t*, dideve_context* ctx) { no_wish(ctx); }
void ovl_a_func_8031B704(uint8_t*, dideve_context* ctx) { no_wish(ctx); }
void ovl_a_func_8031B93C(uint8_t*, dideve_context* ctx) { no_wish(ctx); }
void ovl_a_func_8031BC70(uint8_t*, dideve_context* ctx) { no_wish(ctx); }
void ovl_a_func_8031C314(uint8_t*, dideve_context* ctx) { no_wish(ctx); }
void ovl_a_func_8031C614(uint8_t*, dideve_context* ctx) { no_wish(ctx); }
void ovl_a_func_8031C890(uint8_t*, dideve_context* ctx) { no_wish(ctx); }
void ovl_a_func_8031CE50(uint8_t*, dideve_context* ctx) { no_wish(ctx); }
}
