// The sound-cue routines' table lookups: a bank name to its three file
// names, and a bank name and cue kind to a song file name and its number.
#include "../main_code.hpp"

using namespace main_segment;

namespace {

// The cue kinds that look up a fixed name instead of the bank's.
struct KindName {
    uint32_t kind;
    uint32_t name;
};
constexpr KindName kind_names[] = {
    {15, 0x802AB600},  {16, 0x802AB5F4},  {17, 0x802AB5EC},  {18, 0x802AB684},  {19, 0x802AB60C},
    {142, 0x802AB5C4}, {156, 0x802AB5D4}, {161, 0x802AB5E4}, {162, 0x802AB5CC},
};

// A row without a name text (a damaged image's table) matches nothing
// rather than being read through address 0.
bool same_text(uint8_t* rdram, dideve_context* ctx, uint32_t a, uint32_t b) {
    if (a == 0 || b == 0)
        return false;
    set_arguments(ctx, a, b);
    func_80027000(rdram, ctx);
    return low(ctx->r2) == 0;
}

uint32_t lookup_name(uint8_t* rdram, dideve_context* ctx, uint32_t name, uint32_t kind) {
    if (same_text(rdram, ctx, name, renamed_sound))
        return renamed_sound_to;
    for (const KindName& entry : kind_names) {
        if (entry.kind == kind)
            return entry.name;
    }
    return name;
}

} // namespace

// a0 name; stores the first row's three words whose name equals it through
// a1, a2 and a3, or the name's own address when no row does; v0 = 0.
extern "C" void func_8024FF90(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t name = low(ctx->r4);
    const uint32_t outputs[] = {low(ctx->r5), low(ctx->r6), low(ctx->r7)};
    uint32_t values[] = {name, name, name};
    for (uint32_t row = 0; row < sound_alias_rows; ++row) {
        const uint32_t at = sound_aliases + row * sound_alias_size;
        if (same_text(rdram, ctx, name, word(rdram, at))) {
            for (uint32_t i = 0; i < 3; ++i)
                values[i] = word(rdram, at + 4 + 4 * i);
            break;
        }
    }
    for (uint32_t i = 0; i < 3; ++i)
        word(rdram, outputs[i]) = values[i];
    set_result(ctx, 0);
}

// a0 name, a1 cue kind; on the first row whose name equals the lookup name,
// its name address through a2 and its word through a3, v0 = 0; else v0 = -1
// and nothing stored.
extern "C" void func_8025004C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t name_output = low(ctx->r6);
    const uint32_t word_output = low(ctx->r7);
    const uint32_t name = lookup_name(rdram, ctx, low(ctx->r4), low(ctx->r5));
    for (uint32_t row = 0; row < sound_name_rows; ++row) {
        const uint32_t at = sound_names + row * sound_name_size;
        if (same_text(rdram, ctx, name, word(rdram, at))) {
            word(rdram, name_output) = word(rdram, at);
            word(rdram, word_output) = word(rdram, at + 4);
            set_result(ctx, 0);
            return;
        }
    }
    set_result(ctx, 0xFFFFFFFF);
}
