// The fifth stadium overlay, stadium 9's: thirty-two loads, always the
// same.
#include "stadium_loads.hpp"

#include <resumable/resumable.hpp>

namespace {

using namespace stadiums;

// Here most palette entries stand alone. Only file 0x3C9 is copied plain first and then loaded
// with its colours over the same pixels at 0x8033EF00, so those two must keep their order.
// Destinations never go down: file 0x450 takes 0x400 bytes of pixels, its colours follow at
// 0x8033BE80, and the next image starts 0x20 bytes later.
constexpr ImageLoad loads[] = {
    palette(0x450, 0x8033BA80, 0x8033BE80),
    palette(0x316, 0x8033BEA0, 0x8033C2A0),
    plain(0x1F9, 0x8033C2C0),
    plain(0x48E, 0x8033D2C0),
    palette(0x1F2, 0x8033E2C0, 0x8033E6C0),
    palette(0x451, 0x8033E6E0, 0x8033EEE0),
    plain(0x3C9, 0x8033EF00),
    palette(0x3C9, 0x8033EF00, 0x8033F300),
    plain(0x0A3, 0x8033F320),
    palette(0x080, 0x80340320, 0x80340B20),
    palette(0x4EE, 0x80340B40, 0x80340F40),
    plain(0x473, 0x80340F60),
    palette(0x16E, 0x80341760, 0x80341F60),
    plain(0x1FA, 0x80341F80),
    plain(0x1F4, 0x80342780),
    plain(0x05A, 0x80343380),
    plain(0x5DB, 0x80344380),
    plain(0x0B9, 0x80344B80),
    plain(0x0B8, 0x80345780),
    plain(0x0BA, 0x80346380),
    plain(0x131, 0x80346F80),
    plain(0x710, 0x80347F80),
    plain(0x395, 0x80348F80),
    plain(0x396, 0x80349380),
    plain(0x130, 0x8034A380),
    plain(0x4A2, 0x8034B380),
    plain(0x4A3, 0x8034C380),
    plain(0x4A0, 0x8034D380),
    plain(0x4A1, 0x8034E380),
    palette(0x20F, 0x8034F380, 0x8034F780),
    plain(0x0A4, 0x8034F7A0),
    plain(0x0C4, 0x803507A0),
};

} // namespace

extern "C" void ovl_stadium5_func_80377D20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_stadium5_func_80377D20, 0x80377D20) {
        main_segment::open_load_list(rdram, ctx);
        // The loop keeps no count of its own: r16 in the context carries the place from one load
        // to the next.
        for (; main_segment::load_position(ctx) < std::size(loads); ctx->r16 += 1) {
            if (set_up_listed_load(ctx, loads)) {
                QUARN_CALL(plain, func_80014AB4);
            } else {
                // Reached when the entry has a colour address in place of raw_image.
                QUARN_CALL(palette, func_80014B54);
            }
        }
        main_segment::close_load_list(rdram, ctx);
    }
}
