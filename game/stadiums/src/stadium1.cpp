// The first stadium overlay, which serves stadiums 4, 5 and 6: nineteen
// images they share, then eight of stadium 5's own or of the other two's.
#include "stadium_loads.hpp"

#include <resumable/resumable.hpp>

#include <array>

namespace {

using namespace stadiums;

// The flag changes image numbers but no destinations: entry 19 is image 0x453 for stadium 5 and
// 0x07E otherwise, both placed at 0x80346080. A palette entry carries a second address, a plain
// one does not.
constexpr std::array<ImageLoad, 27> loads_of(bool stadium_5) {
    return {{
        palette(0x392, 0x80347080, 0x80347480),
        palette(0x20F, 0x803474A0, 0x803478A0),
        palette(0x4EE, 0x80344BE0, 0x80344FE0),
        plain(0x473, 0x8033BA80),
        palette(0x1F2, 0x8033C280, 0x8033C680),
        palette(0x450, 0x8033C6A0, 0x8033CAA0),
        plain(0x0A0, 0x8033CAC0),
        plain(0x3C6, 0x8033DAC0),
        palette(0x451, 0x8033EAC0, 0x8033F2C0),
        palette(0x455, 0x8033F2E0, 0x8033FAE0),
        plain(0x0A1, 0x8033FB00),
        plain(0x1CE, 0x80342B80),
        palette(0x58B, 0x80343B80, 0x80344380),
        palette(0x316, 0x803443A0, 0x803447A0),
        palette(0x16D, 0x803447C0, 0x80344BC0),
        palette(0x133, 0x8033FF00, 0x80340700),
        plain(0x48E, 0x80340B40),
        palette(0x080, 0x80341B40, 0x80342340),
        palette(0x16E, 0x80342360, 0x80342B60),
        plain(stadium_5 ? 0x453 : 0x07E, 0x80346080),
        plain(stadium_5 ? 0x495 : 0x4C9, 0x803488C0),
        palette(stadium_5 ? 0x494 : 0x4B7, 0x80340720, 0x80340B20),
        plain(stadium_5 ? 0x4A6 : 0x5E4, 0x803478C0),
        palette(stadium_5 ? 0x4A4 : 0x5E2, 0x80345000, 0x80345400),
        palette(stadium_5 ? 0x4A5 : 0x5E3, 0x80345420, 0x80345820),
        palette(stadium_5 ? 0x4A7 : 0x5E5, 0x80345840, 0x80345C40),
        palette(stadium_5 ? 0x4A8 : 0x5E6, 0x80345C60, 0x80346060),
    }};
}
// Both tables are built at compile time and have 27 entries, so a list position is valid in
// either.
constexpr auto other_loads = loads_of(false);
constexpr auto stadium_5_loads = loads_of(true);

// Called afresh for the loop's bound and for its body, so the spans must refer to the static
// tables, not to a temporary.
std::span<const ImageLoad> loads(uint8_t* rdram) {
    return dideve::memory::word(rdram, stadium_id) == 5 ? std::span<const ImageLoad>(stadium_5_loads)
                                                        : std::span<const ImageLoad>(other_loads);
}

} // namespace

// The list is opened before the first load and closed after the last. Its position advances in
// ctx->r16, not in a C++ local, so no local has to outlive a QUARN_CALL.
extern "C" void ovl_stadium1_func_80377D20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_stadium1_func_80377D20, 0x80377D20) {
        main_segment::open_load_list(rdram, ctx);
        for (; main_segment::load_position(ctx) < loads(rdram).size(); ctx->r16 += 1) {
            // True means the entry is plain; false means it has a palette and needs the other
            // loader.
            if (set_up_listed_load(ctx, loads(rdram))) {
                QUARN_CALL(plain, func_80014AB4);
            } else {
                QUARN_CALL(palette, func_80014B54);
            }
        }
        main_segment::close_load_list(rdram, ctx);
    }
}
