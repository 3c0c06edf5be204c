// The third stadium overlay, stadium 7's: fifty images, always the same.
#include "stadium_loads.hpp"

#include <resumable/resumable.hpp>

namespace {

using namespace stadiums;

// Destinations rise through the list and are packed closely: after a palette entry the next image
// starts 0x20 past the second address, as 0x8033C280 is followed by 0x8033C2A0. Moving one entry
// or giving it a larger image can therefore run into the one after it.
constexpr ImageLoad loads[] = {
    palette(0x133, 0x8033BA80, 0x8033C280),
    plain(0x749, 0x8033C2A0),
    plain(0x74B, 0x8033D2A0),
    plain(0x747, 0x8033E2A0),
    plain(0x748, 0x8033F2A0),
    plain(0x74A, 0x803402A0),
    plain(0x746, 0x803412A0),
    plain(0x57D, 0x803422A0),
    plain(0x75A, 0x80342AA0),
    plain(0x759, 0x80343AA0),
    plain(0x580, 0x80344AA0),
    plain(0x74C, 0x80345AA0),
    plain(0x751, 0x80346AA0),
    plain(0x750, 0x80347AA0),
    plain(0x743, 0x80348AA0),
    plain(0x740, 0x80349AA0),
    plain(0x57F, 0x8034AAA0),
    palette(0x75C, 0x8034B2A0, 0x8034B6A0),
    plain(0x75B, 0x8034B6C0),
    plain(0x758, 0x8034C6C0),
    plain(0x756, 0x8034D6C0),
    palette(0x757, 0x8034E6C0, 0x8034EAC0),
    plain(0x744, 0x8034EAE0),
    plain(0x742, 0x8034FAE0),
    plain(0x73F, 0x80350AE0),
    palette(0x315, 0x80351AE0, 0x80351EE0),
    plain(0x394, 0x80351F00),
    plain(0x393, 0x80352300),
    plain(0x745, 0x80352700),
    plain(0x74D, 0x80353700),
    plain(0x74E, 0x80354700),
    plain(0x1F9, 0x80355700),
    plain(0x741, 0x80356700),
    plain(0x74F, 0x80357700),
    plain(0x09E, 0x80358700),
    palette(0x4F4, 0x80359700, 0x80359B00),
    plain(0x437, 0x80359B20),
    plain(0x760, 0x8035A320),
    plain(0x761, 0x8035B320),
    plain(0x752, 0x8035C320),
    plain(0x75E, 0x8035CB20),
    plain(0x75F, 0x8035DB20),
    plain(0x755, 0x8035EB20),
    plain(0x754, 0x8035F320),
    plain(0x753, 0x8035FB20),
    plain(0x75D, 0x80360320),
    plain(0x4A2, 0x80360B20),
    plain(0x4A3, 0x80361B20),
    plain(0x4A0, 0x80362B20),
    plain(0x4A1, 0x80363B20),
};

} // namespace

// Unlike the first two overlays it does not read the stadium or the weather, so the same table
// serves each pass of the loop.
extern "C" void ovl_stadium3_func_80377D20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_stadium3_func_80377D20, 0x80377D20) {
        main_segment::open_load_list(rdram, ctx);
        // The bound comes from the table, so adding an entry needs no change here; with fifty
        // entries the positions run from 0 to 49.
        for (; main_segment::load_position(ctx) < std::size(loads); ctx->r16 += 1) {
            // Prepares the current entry's load and picks the loader, so it must come before
            // either call.
            if (set_up_listed_load(ctx, loads)) {
                QUARN_CALL(plain, func_80014AB4);
            } else {
                QUARN_CALL(palette, func_80014B54);
            }
        }
        main_segment::close_load_list(rdram, ctx);
    }
}
