// The fourth stadium overlay, stadium 8's: thirty-four loads, always the
// same. Most of its colour-indexed images are copied plain first and then
// loaded again with their palette over the same pixels.
#include "stadium_loads.hpp"

#include <resumable/resumable.hpp>

namespace {

using namespace stadiums;

// Order matters: each palette entry repeats the file and pixel address of the plain entry just
// before it and adds an address for the colours. File 0x3B8 has its pixels at 0x8033BA80 and its
// colours 0x800 bytes on, at 0x8033C280; the next image starts 0x20 bytes after that.
constexpr ImageLoad loads[] = {
    plain(0x3B8, 0x8033BA80), palette(0x3B8, 0x8033BA80, 0x8033C280),
    plain(0x3B6, 0x8033C2A0), palette(0x3B6, 0x8033C2A0, 0x8033C6A0),
    plain(0x3B7, 0x8033C6C0), palette(0x3B7, 0x8033C6C0, 0x8033CAC0),
    plain(0x12F, 0x8033CAE0), palette(0x12F, 0x8033CAE0, 0x8033CEE0),
    plain(0x3C9, 0x8033CF00), palette(0x3C9, 0x8033CF00, 0x8033D300),
    plain(0x1A0, 0x8033D320), palette(0x1A0, 0x8033D320, 0x8033D720),
    plain(0x44E, 0x8033D740), palette(0x44E, 0x8033D740, 0x8033DB40),
    plain(0x4EE, 0x8033DB60), palette(0x4EE, 0x8033DB60, 0x8033DF60),
    plain(0x473, 0x8033DF80), plain(0x0A3, 0x8033E780),
    plain(0x0A0, 0x8033F780), plain(0x48E, 0x80340780),
    plain(0x134, 0x80341780), palette(0x134, 0x80341780, 0x80341F80),
    plain(0x1FC, 0x80341FA0), palette(0x1FC, 0x80341FA0, 0x803427A0),
    plain(0x1FB, 0x803427C0), palette(0x1FB, 0x803427C0, 0x80342BC0),
    plain(0x1F6, 0x80342BE0), plain(0x1F9, 0x80343BE0),
    plain(0x1F7, 0x80344BE0), plain(0x1F8, 0x80345BE0),
    plain(0x4A2, 0x803463E0), plain(0x4A3, 0x803473E0),
    plain(0x4A0, 0x803483E0), plain(0x4A1, 0x803493E0),
};

} // namespace

extern "C" void ovl_stadium4_func_80377D20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_stadium4_func_80377D20, 0x80377D20) {
        main_segment::open_load_list(rdram, ctx);
        // The place in the list is held in the context and moved on through r16, not in a C++
        // local. The bound follows the table's length, so a new entry needs no change here.
        for (; main_segment::load_position(ctx) < std::size(loads); ctx->r16 += 1) {
            // This writes the argument registers that the call below reads, so nothing may come
            // between them.
            if (set_up_listed_load(ctx, loads)) {
                QUARN_CALL(plain, func_80014AB4);
            } else {
                QUARN_CALL(palette, func_80014B54);
            }
        }
        main_segment::close_load_list(rdram, ctx);
    }
}
