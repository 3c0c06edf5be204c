// The four images of the team whose field the match is played on: three
// from the team's entries of three tables, then one the same for every team.
#include "../ovl_a_code.hpp"

#include <ovl_a/backdrop_names.hpp>

#include <main_segment/image_loads.hpp>
#include <resumable/resumable.hpp>

namespace ovl_a {

namespace {

using main_segment::ImageLoad;
using main_segment::load_position;

// The team, in the load list's spare frame word.
constexpr uint32_t frame_team = main_segment::load_list_spare;

// The first three name the table whose entry for the team is the image.
constexpr ImageLoad team_loads[] = {
    {team_board_table_a, 0x80366950, 0x80367DA0},
    {team_board_table_b, 0x80376A90, 0x803667A0},
    {team_board_table_c, 0x80367E40, 0x803667E8},
    {0x0A0006C2, 0x80367980, 0x80366808},
};
constexpr uint32_t team_table_count = 3;

// a0-a2 for the team image at the list's place.
void set_up_team_load(uint8_t* rdram, dideve_context* ctx) {
    const ImageLoad& load = team_loads[load_position(ctx)];
    const uint32_t image = load_position(ctx) < team_table_count
                               ? word(rdram, load.image + 4 * frame_word(rdram, ctx, frame_team))
                               : load.image;
    main_segment::set_up_image_load(ctx, load, image, 0);
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 the team.
extern "C" void ovl_a_func_803234E0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803234E0, 0x803234E0) {
        main_segment::open_load_list(rdram, ctx);
        frame_word(rdram, ctx, frame_team) = low(ctx->r4);
        for (; load_position(ctx) < std::size(team_loads); ctx->r16 += 1) {
            set_up_team_load(rdram, ctx);
            QUARN_CALL(team_image, func_80014B54);
        }
        main_segment::close_load_list(rdram, ctx);
    }
}
