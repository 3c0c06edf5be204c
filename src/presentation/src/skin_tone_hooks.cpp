// The three hooks in the game's player drawing that serve skin shades 2 to
// 5: the game keeps drawing one of its own two variants, and these hooks
// swap in the recoloured palettes and head texture of the shade.
#include "skin_shades.hpp"

#include <divederirid/context.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using dideve::memory::word;
using namespace quarn::skin;

// The players' draw records, a slot each.
using main_segment::draw_records;
constexpr uint32_t slot_size = 68;
constexpr int slot_count = 16;
constexpr uint32_t pass_bytes = 128;
// The game's tile set-up after the hook loads palettes 4 and 5.
constexpr uint32_t shade_palette_pair = 4;

struct State {
    std::array<int, slot_count> tone_of{};
    bool built = false;
    std::vector<uint32_t> made_from;
    Shades shades = default_shades();
    bool aims_read = false;
};

State& state() {
    static State s;
    return s;
}

int slot_of(uint32_t address) {
    if (address < draw_records || (address - draw_records) % slot_size != 0 ||
        (address - draw_records) / slot_size >= slot_count)
        return -1;
    return static_cast<int>((address - draw_records) / slot_size);
}

// The shade (2-5) of the player whose record starts a slot; 0 otherwise.
int extra_shade_of(uint32_t address) {
    const int slot = slot_of(address);
    if (slot < 0)
        return 0;
    const int shade = state().tone_of[static_cast<std::size_t>(slot)];
    return shade >= first_shade && shade <= last_shade ? shade : 0;
}

std::vector<uint32_t> source_blocks(uint8_t* rdram) {
    std::vector<uint32_t> words;
    words.reserve(2 * skin_bank_size / 4);
    for (const uint32_t block : block_start) {
        for (uint32_t at = 0; at < skin_bank_size; at += 4)
            words.push_back(word(rdram, block + at));
    }
    return words;
}

bool outputs_cleared(uint8_t* rdram) {
    for (uint32_t at = 0; at < palette_stride; at += 4) {
        if (word(rdram, extra_skin_palettes + at) != 0)
            return false;
    }
    return true;
}

// The game reloads its skin blocks with other data now and then, and a
// loaded state may hold cleared memory above 4 MB: either means the shades
// are built again.
void ensure_built(uint8_t* rdram) {
    State& s = state();
    std::vector<uint32_t> sources = source_blocks(rdram);
    if (!outputs_cleared(rdram) && s.built && sources == s.made_from)
        return;
    if (!s.aims_read) {
        s.aims_read = true;
        if (const char* aims = std::getenv("QUARN_SKIN_AIMS"))
            apply_aims(aims, s.shades);
    }
    build_shades(rdram, s.shades);
    std::fprintf(stderr, "[skin] shades made from the game's skin palettes\n");
    s.made_from = std::move(sources);
    s.built = true;
}

std::array<uint32_t, 32> pass_fragment(int shade) {
    const auto t = static_cast<uint32_t>(shade - first_shade);
    const bool variant1 = state().shades[t].variant == 1;
    return {0xFD100000,
            extra_skin_palettes + palette_stride * t,
            0xE8000000,
            0,
            0xF5000140,
            0x07000000,
            0xE6000000,
            0,
            0xF0000000,
            0x0703C000,
            0xE7000000,
            0,
            0xFD100000,
            second_palettes + palette_stride * t,
            0xE8000000,
            0,
            0xF5000150,
            0x07000000,
            0xE6000000,
            0,
            0xF0000000,
            0x0703C000,
            0xE7000000,
            0,
            variant1 ? 0xF5400260u : 0xF5400200u,
            0x04494240,
            0xF2000000,
            0x0403C07C,
            variant1 ? 0xF5400280u : 0xF5400220u,
            0x05598140,
            0xF2000000,
            0x0503C0FC};
}

} // namespace

// The game's own numbering is the other way round (its 1 draws block 0),
// so a shade answers its source variant XOR 1.
extern "C" int32_t quarn_skin_param(uint8_t*, uint32_t player, int32_t shade) {
    const int index = shade >= 0 && shade <= last_shade ? shade : 0;
    if (const int slot = slot_of(player); slot >= 0)
        state().tone_of[static_cast<std::size_t>(slot)] = index;
    if (index < first_shade)
        return shade;
    return state().shades[static_cast<std::size_t>(index - first_shade)].variant ^ 1;
}

extern "C" void quarn_skin_pass(uint8_t* rdram, dideve_context* ctx) {
    const int shade = extra_shade_of(static_cast<uint32_t>(ctx->r16));
    if (shade == 0)
        return;
    ensure_built(rdram);
    uint32_t at = static_cast<uint32_t>(ctx->r5);
    for (const uint32_t value : pass_fragment(shade)) {
        word(rdram, at) = value;
        at += 4;
    }
    ctx->r5 = dideve::sign_extend(static_cast<uint32_t>(ctx->r5) + pass_bytes);
    ctx->r3 = shade_palette_pair;
}

extern "C" void quarn_skin_bare_head(uint8_t* rdram, dideve_context* ctx) {
    const int shade = extra_shade_of(static_cast<uint32_t>(ctx->r16));
    if (shade == 0)
        return;
    ensure_built(rdram);
    ctx->r9 = dideve::sign_extend(extra_skin_heads + head_stride * static_cast<uint32_t>(shade - first_shade));
}
