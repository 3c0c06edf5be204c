// Inert stand-ins for the entry browser's page services until their code
// lands: the info line names the page, and a page shows no entries.
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <game_code.hpp>

using namespace game_code;

extern "C" {
// a0 = player, a1 = page, a2 = whether the cursor moved; v0 = the info
// line's string.
void ovl_b_func_8030DDD0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, ovl_b::entry_page_names + 4 * (low(ctx->r5) % 6)));
}
// a0 = player, a1 = page.
void ovl_b_func_8030E198(uint8_t*, dideve_context*) {}
}
