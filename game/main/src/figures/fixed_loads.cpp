// Fixed data loads of the match: four images and one file, each copied
// without its 32-byte file header.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Paired by index with match_image_destinations, so reordering the ids alone would send images to
// the wrong places.
constexpr uint32_t match_images[4] = {0x0A0000D2, 0x0A0000D4, 0x0A0000D3, 0x0A0000AD};
constexpr uint32_t match_file = 0x15F;

} // namespace

extern "C" void func_80273530(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80273530, 0x80273530) {
        // Every argument is a constant and nothing has to survive a call, so this routine opens no
        // frame and saves no register.
        set_arguments(ctx, match_images[0], match_image_destinations[0]);
        QUARN_CALL(first, func_80014AB4);
        set_arguments(ctx, match_images[1], match_image_destinations[1]);
        QUARN_CALL(second, func_80014AB4);
        set_arguments(ctx, match_images[2], match_image_destinations[2]);
        QUARN_CALL(third, func_80014AB4);
        set_arguments(ctx, match_images[3], match_image_destinations[3]);
        QUARN_CALL(fourth, func_80014AB4);
    }
}

extern "C" void func_80273730(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80273730, 0x80273730) {
        // This load takes a file number and goes through func_80014898, while the images above
        // pass image ids to func_80014AB4.
        set_arguments(ctx, match_file, match_file_destination);
        QUARN_CALL(file, func_80014898);
    }
}
