#include "picker_game.hpp"
#include "picker_neighbours.hpp"

#include <dideve/overlays.hpp>

namespace quarn {

namespace {

using dideve::memory::word;

constexpr uint32_t side_teams = 0x802EA434;
constexpr uint32_t no_team = 0xFFFFFFFF;
constexpr uint32_t pad_ports = 0x8002AD94;
constexpr uint32_t model_redraw = 0x8033BAB0;
constexpr uint32_t draw_team_model = 0x80256580;
constexpr uint32_t draw_picker_row = 0x802FA080;

void call_game(uint8_t* rdram, dideve_context* ctx, uint32_t address) {
    get_function(static_cast<int32_t>(address))(rdram, ctx);
}

void row_call(uint8_t* rdram, dideve_context* ctx, int side, int slot) {
    ctx->r4 = dideve::sign_extend(static_cast<uint32_t>(slot));
    ctx->r5 = static_cast<uint64_t>(side);
    ctx->r6 = 1;
    call_game(rdram, ctx, draw_picker_row);
}

} // namespace

bool side_listens(uint8_t* rdram, int side) {
    return word(rdram, side_teams + 4 * static_cast<uint32_t>(side)) == no_team || side == quarn_opp_choosing_side();
}

std::optional<Pad> side_pad(uint8_t* rdram, int side, uint32_t port) {
    if (side == quarn_opp_choosing_side())
        port = static_cast<uint32_t>(quarn_opp_choosing_port());
    if (port > 3)
        return std::nullopt;
    for (int k = 0; k < 4; ++k) {
        if (word(rdram, pad_ports + 4 * static_cast<uint32_t>(k)) != port)
            continue;
        Pad pad{k, 0};
        float x = 0;
        float y = 0;
        if (!get_input(k, &pad.buttons, &x, &y))
            return std::nullopt;
        return pad;
    }
    return std::nullopt;
}

void dress(uint8_t* rdram, dideve_context* ctx, int side, int slot, int away) {
    const dideve_context kept = *ctx;
    ctx->r4 = static_cast<uint64_t>(side);
    ctx->r5 = dideve::sign_extend(static_cast<uint32_t>(slot));
    ctx->r6 = static_cast<uint64_t>(away);
    word(rdram, model_redraw) = 1;
    call_game(rdram, ctx, draw_team_model);
    word(rdram, model_redraw) = 0;
    row_call(rdram, ctx, side, slot);
    *ctx = kept;
}

void redraw_row(uint8_t* rdram, dideve_context* ctx, int side, int slot) {
    const dideve_context kept = *ctx;
    row_call(rdram, ctx, side, slot);
    *ctx = kept;
}

} // namespace quarn
