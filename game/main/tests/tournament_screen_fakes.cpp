// The tournament overlay's entry and item screens as the menus' tests see
// them: each notes its call. The tournament overlay's own tests run the
// real ones instead.
#include "menu_fakes.hpp"
#include "season_pak_fakes.hpp"

#include <ovl_c/functions.hpp>

#include <string>

using dideve::memory::word;

extern "C" {
void ovl_c_func_802EFE70(uint8_t* rdram, dideve_context* ctx) {
    menu_test::menu().calls.push_back("tournament overlay process " +
                                      std::to_string(word(rdram, static_cast<uint32_t>(ctx->r4))));
}
void ovl_c_func_802F2A70(uint8_t* rdram, dideve_context* ctx) { season_test::screen(rdram, ctx, "tournament a"); }
void ovl_c_func_802F2FB0(uint8_t* rdram, dideve_context* ctx) { season_test::screen(rdram, ctx, "tournament b"); }
}
