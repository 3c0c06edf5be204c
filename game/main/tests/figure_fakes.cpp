/*
 * Stands in for the fog, skin, tag and mixed-uniform routines that figure drawing calls. Calls
 * leave their trace in the shared record, as marker commands in console RAM, or both, so a test
 * can check arguments as well as drawing order. Sets and maps keyed by record address choose which
 * players get a changed result.
 */
#include "figure_fakes.hpp"

#include <boot/music_player.hpp>
#include <main_segment/neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

#include <bit>
#include <new>

namespace figure_test {

FigureFakes& figures() {
    static FigureFakes instance;
    return instance;
}

void reset_figures() {
    FigureFakes& instance = figures();
    instance.~FigureFakes();
    new (&instance) FigureFakes();
}

// Masking wraps the angle into one turn, negative ones included: 0xFFFFFFFF becomes 1023 and gives
// -entry(1). The second quarter reads the table backwards and the second half negates it, so 700
// gives -entry(188). Entry 256, the peak, is read too, so the table needs 257 entries.
float table_sine(uint8_t* rdram, uint32_t angle) {
    const uint32_t a = angle & 0x3FF;
    const auto entry = [&](uint32_t i) { return dideve::memory::single(rdram, sine_table + 4 * i); };
    if (a <= 256)
        return entry(a);
    if (a <= 512)
        return entry(512 - a);
    if (a <= 768)
        return -entry(a - 512);
    return -entry(1024 - a);
}

} // namespace figure_test

using dideve::memory::half;
using dideve::memory::word;
using figure_test::figures;

namespace {

// Registers are 64 bits wide and hold addresses sign-extended; the low half is the console
// address.
uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }

// The pointer word holds the next free address and moves on 8 bytes per command; there is no
// bounds check.
void append(uint8_t* rdram, uint32_t pointer_word, uint32_t w0, uint32_t w1) {
    const uint32_t at = word(rdram, pointer_word);
    word(rdram, at) = w0;
    word(rdram, at + 4) = w1;
    word(rdram, pointer_word) = at + 8;
}

void append(uint8_t* rdram, uint32_t w0, uint32_t w1) { append(rdram, figure_test::list_pointer_word, w0, w1); }

} // namespace

extern "C" {
// The match overlay's fog state, at the pointer word it is given.
void ovl_a_func_8032409C(uint8_t* rdram, dideve_context* ctx) {
    figures().fog_pointers.push_back(arg(ctx->r4));
    append(rdram, arg(ctx->r4), figure_test::fog_marker, 0);
}

// Product hooks.
uint32_t quarn_ws_draw_flags(uint8_t*, uint32_t player_record, uint32_t flags) {
    figures().draw_flags.emplace_back(player_record, flags);
    return figures().wide_view.contains(player_record) ? flags | 2 : flags;
}

int32_t quarn_skin_param(uint8_t*, uint32_t draw_record, int32_t skin_tone) {
    figures().skin_params.emplace_back(draw_record, skin_tone);
    const auto found = figures().skin_tones.find(draw_record);
    return found == figures().skin_tones.end() ? skin_tone : found->second;
}

// Arguments are logged before the early return, so passes that change nothing are recorded too.
// For a chosen record it writes 16 commands straight at a1, leaving the list pointer word alone,
// and hands back the advanced address in a1 (128 bytes on) and 4 in v1.
void quarn_skin_pass(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = arg(ctx->r16);
    figures().skin_passes.push_back({record, arg(ctx->r5), arg(ctx->r3), 0});
    if (!figures().own_skins.contains(record))
        return;
    uint32_t at = arg(ctx->r5);
    for (uint32_t i = 0; i < 16; ++i, at += 8) {
        word(rdram, at) = figure_test::skin_marker;
        word(rdram, at + 4) = i;
    }
    ctx->r5 = dideve::sign_extend(at);
    ctx->r3 = 4;
}

void quarn_skin_bare_head(uint8_t*, dideve_context* ctx) {
    const uint32_t record = arg(ctx->r16);
    figures().bare_heads.push_back({record, 0, 0, arg(ctx->r9)});
    const auto found = figures().bare_head_banks.find(record);
    // Without a planted bank, t1 keeps the caller's value.
    if (found != figures().bare_head_banks.end())
        ctx->r9 = dideve::sign_extend(found->second);
}

void quarn_player_tag(uint8_t* rdram, uint32_t draw_record) {
    if (!figures().tags)
        return;
    append(rdram, figure_test::tag_marker, draw_record);
    append(rdram, 0, 0);
}

void quarn_player_tags_end(uint8_t* rdram) {
    if (!figures().tags)
        return;
    append(rdram, figure_test::tags_end_marker, 0);
    append(rdram, 0, 0);
}

void quarn_mixed_body(uint8_t* rdram, uint32_t draw_record) {
    append(rdram, figure_test::mixed_body_marker, draw_record);
}
void quarn_mixed_helmet(uint8_t* rdram, uint32_t draw_record) {
    append(rdram, figure_test::mixed_helmet_marker, draw_record);
}
}
