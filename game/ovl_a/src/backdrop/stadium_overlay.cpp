// The stadium overlay of the match's stadium: copied in fresh from the ROM,
// its scale matrices filled and its own loader run.
#include "../ovl_a_code.hpp"

#include <ovl_a/backdrop_names.hpp>

#include <divederirid/system_shims.hpp>
#include <resumable/resumable.hpp>

namespace ovl_a {

namespace {

// The stadium overlay of each stadium: where its image lies in the ROM and
// how much of it is code; its data follows the code to the image's end.
struct StadiumImage {
    uint32_t rom_start;
    uint32_t rom_end;
    uint32_t code_bytes;
};
constexpr StadiumImage stadium_images[] = {
    {0x1348D0, 0x13BEB0, 0x250}, // stadiums 0-3 and any other value
    {0x12E860, 0x1348D0, 0x320}, // 4-6
    {0x13BEB0, 0x142B30, 0x410}, // 7
    {0x142B30, 0x148C60, 0x2D0}, // 8
    {0x148C60, 0x150490, 0x2A0}, // 9
};

const StadiumImage& stadium_image(int32_t stadium) {
    switch (stadium) {
    case 4:
    case 5:
    case 6:
        return stadium_images[1];
    case 7:
        return stadium_images[2];
    case 8:
        return stadium_images[3];
    case 9:
        return stadium_images[4];
    default:
        return stadium_images[0];
    }
}

// The scale every stadium is drawn at (x, y, z).
constexpr uint32_t stadium_scale_x = 0x3FA147AE; // 1.26
constexpr uint32_t stadium_scale_y = 0x3F99999A; // 1.2
constexpr uint32_t stadium_scale_z = 0x3F933333; // 1.15
constexpr int32_t scale_passes = 2;

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// The stadium's overlay, code and data fresh from the ROM.
extern "C" void ovl_a_func_803244AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803244AC, 0x803244AC) {
        {
            const StadiumImage& image = stadium_image(signed_word(rdram, stadium_id));
            const uint32_t length = image.rom_end - image.rom_start;
            call_with(rdram, ctx, osInvalICache_dideve, stadium_overlay, image.code_bytes);
            call_with(rdram, ctx, osInvalDCache_dideve, stadium_overlay + image.code_bytes, length - image.code_bytes);
            set_arguments(ctx, image.rom_start, stadium_overlay, length);
        }
        QUARN_CALL(copy, dma_read);
    }
}

// Each pass scales the matrices from its own one on, so the count's
// matrices and the one after them end up alike.
extern "C" void ovl_a_func_80324160(uint8_t* rdram, dideve_context* ctx) {
    const int32_t count = signed_word(rdram, stadium_scale_count);
    for (int32_t pass = 0; pass < scale_passes; ++pass) {
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t matrix = stadium_scale_mtx + fixed_mtx_size * static_cast<uint32_t>(pass + i);
            call_with(rdram, ctx, guScale, matrix, stadium_scale_x, stadium_scale_y, stadium_scale_z);
        }
    }
}

// The stadium overlay's own loader, which brings in its images.
extern "C" void ovl_a_func_8032421C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032421C, 0x8032421C) {
        if (signed_word(rdram, stadium_id) != bare_stadium) {
            QUARN_CALL_INDIRECT(stadium_loader, stadium_overlay);
        }
    }
}
