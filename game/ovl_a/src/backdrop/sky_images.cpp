// The sky and backdrop images of the match's sky set.
#include "../ovl_a_code.hpp"

#include <ovl_a/backdrop_names.hpp>

#include <main_segment/image_loads.hpp>
#include <resumable/resumable.hpp>

#include <array>

namespace ovl_a {

namespace {

using main_segment::ImageLoad;
using main_segment::load_position;
using main_segment::raw_image;

// Both storm_loads and common_loads end with these two, so every sky set brings them in.
// board_load is the one entry whose third word is an address and not raw_image, so it alone takes
// the loop's palette branch.
constexpr ImageLoad horizon_load = {0x0A000423, 0x80375660, raw_image};
constexpr ImageLoad board_load = {0x0A000789, 0x80376660, 0x80376A60};

// Sky set 3 has a list of its own.
constexpr int32_t storm_sky = 3;
constexpr ImageLoad storm_loads[] = {
    {0x0A0001DE, 0x80369260, raw_image},
    {0x0A0001DF, 0x8036A260, raw_image},
    {0x0A0001E0, 0x8036B260, raw_image},
    {0x0A0001E1, 0x8036C260, raw_image},
    {0x0A0001E2, 0x80373260, raw_image},
    {0x0A00046C, 0x80373660, raw_image},
    {0x0A000472, 0x80374660, raw_image},
    {0x0A000498, 0x8036DA60, raw_image},
    {0x0A000499, 0x8036E260, raw_image},
    {0x0A00049A, 0x8036F260, raw_image},
    {0x0A00049B, 0x80370260, raw_image},
    {0x0A00049C, 0x80371260, raw_image},
    {0x0A00049D, 0x80372260, raw_image},
    {0x0A00049E, 0x8036D260, raw_image},
    horizon_load,
    board_load,
};

// Every other set: the common part, then seven images of its own.
constexpr ImageLoad common_loads[] = {
    {0x0A000490, 0x8036D260, raw_image},
    {0x0A00043C, 0x8036DA60, raw_image},
    {0x0A00043D, 0x8036E260, raw_image},
    {0x0A00043E, 0x8036F260, raw_image},
    {0x0A00043F, 0x80370260, raw_image},
    {0x0A000440, 0x80371260, raw_image},
    {0x0A000441, 0x80372260, raw_image},
    horizon_load,
    board_load,
};
constexpr uint32_t common_count = std::size(common_loads);
using OwnImages = std::array<uint32_t, 7>;
// Paired by index with the OwnImages arrays below, so the order must match theirs. With the common
// destinations they make up the same 16 addresses that storm_loads fills.
constexpr OwnImages own_destinations = {0x80369260, 0x8036A260, 0x8036B260, 0x8036C260,
                                        0x80373260, 0x80373660, 0x80374660};
constexpr OwnImages sky_1_images = {0x0A0001D0, 0x0A0001D1, 0x0A0001D2, 0x0A0001D3, 0x0A0001CF, 0x0A000469, 0x0A00046E};
constexpr OwnImages sky_4_images = {0x0A0001D9, 0x0A0001DA, 0x0A0001DB, 0x0A0001DC, 0x0A0001CF, 0x0A00046B, 0x0A000471};
constexpr OwnImages sky_5_images = {0x0A0001D4, 0x0A0001D5, 0x0A0001D6, 0x0A0001D7, 0x0A0001D8, 0x0A00046A, 0x0A000470};
constexpr OwnImages plain_sky_images = {0x0A0001CB, 0x0A0001CC, 0x0A0001CD, 0x0A0001CE,
                                        0x0A0001CF, 0x0A000468, 0x0A00046D};

const OwnImages& own_images(int32_t sky) {
    switch (sky) {
    case 1:
        return sky_1_images;
    case 4:
        return sky_4_images;
    case 5:
        return sky_5_images;
    default:
        // Sets 0 and 2 end here, as does any unlisted value; sky_load answers set 3 before it asks
        // for own images.
        return plain_sky_images;
    }
}

// The sky set's load at position n of its list.
ImageLoad sky_load(int32_t sky, uint32_t n) {
    if (sky == storm_sky)
        return storm_loads[n];
    // This test must come before the subtraction below, since n is unsigned and would wrap. For
    // set 1, n = 8 is still board_load, while n = 9 becomes own index 0 and loads 0x0A0001D0 to
    // 0x80369260.
    if (n < common_count)
        return common_loads[n];
    return {own_images(sky)[n - common_count], own_destinations[n - common_count], raw_image};
}

// Bounds the loop, as sky_load checks no upper limit itself: 16 for the storm set, 9 + 7 = 16 for
// the others.
uint32_t sky_load_count(int32_t sky) {
    return sky == storm_sky ? std::size(storm_loads) : common_count + own_destinations.size();
}

// a0-a2 for the sky set's load at the list's place; true when it is a plain
// copy.
bool set_up_sky_load(uint8_t* rdram, dideve_context* ctx) {
    const ImageLoad load = sky_load(signed_word(rdram, sky_set), load_position(ctx));
    return main_segment::set_up_image_load(ctx, load, load.image, 0);
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// Runs last in ovl_a_func_8032395C, after settle_environment may have turned sky set 2 or 3 into
// 0. Loaded before that, set 3 would bring in storm images for a match drawn with the plain sky.
extern "C" void ovl_a_func_8032357C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032357C, 0x8032357C) {
        main_segment::open_load_list(rdram, ctx);
        for (; load_position(ctx) < sky_load_count(signed_word(rdram, sky_set)); ctx->r16 += 1) {
            // Leaves a0-a2 in the context for whichever call follows, so nothing that changes them
            // may come in between.
            if (set_up_sky_load(rdram, ctx)) {
                QUARN_CALL(plain, func_80014AB4);
            } else {
                QUARN_CALL(palette, func_80014B54);
            }
        }
        main_segment::close_load_list(rdram, ctx);
    }
}
