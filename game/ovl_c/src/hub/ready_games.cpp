// The hub's list of the games ready to be played: for each, its two sides
// with the entrants' names, or a placeholder where the first side still
// waits for the winner of another game.
#include "ready_games.hpp"

#include <ovl_c/names.hpp>

using namespace ovl_c;

namespace {

// A redraw wipes the list's images and texts, asks the engine for the number of games, then walks
// the games and their two sides. For each side a helper only loads the call arguments, and the
// entry function makes the engine call that follows. Whatever is read again after such a call is
// kept in frame words.
constexpr uint32_t waiting_image = 0x0A000104;
constexpr uint32_t seated_image = 0x0A000105;
constexpr float text_rise = 1.5f;

// Frame: the calls' argument slots, then the games listed, the game and
// the side.
constexpr uint32_t frame_listed = outgoing_area;
constexpr uint32_t frame_game = frame_listed + 4;
constexpr uint32_t frame_side = frame_listed + 8;
constexpr uint32_t frame_size = frame_listed + 16;

void set_side_text(uint8_t* rdram, dideve_context* ctx, uint32_t game, uint32_t side) {
    const Place place = ready_game_place(rdram, game, side);
    // The text goes one unit of depth in front of the side's image. The raised height is cut to a
    // whole number, so a place at y 100 gives 101.5 and then 101.
    set_text_at(rdram, ctx, screen::row_font, screen::ready_games_texts, place.x, place.y + text_rise, place.z - 1.0f);
    const int32_t entrant = side_entrant(rdram, game, side);
    // The test comes before the cast, because none is negative and would turn into a huge
    // participant index.
    if (entrant == tournament::none)
        set_arguments(ctx, waiting_format, screen::centred, screen::white);
    else
        set_arguments(ctx, screen::plain_format, screen::centred, screen::white,
                      tournament::participant(static_cast<uint32_t>(entrant)));
}

void set_side_image(uint8_t* rdram, dideve_context* ctx, uint32_t game, uint32_t side) {
    const Place place = ready_game_place(rdram, game, side);
    // Only side 0 can take the waiting image; side 1 gets the seated one whatever its slot holds.
    const bool waiting = side == 0 && side_entrant(rdram, game, side) == tournament::none;
    main_segment::set_sprite_arguments(rdram, ctx, waiting ? waiting_image : seated_image, place.x, place.y, place.z,
                                       screen::ready_games_images);
}

} // namespace

extern "C" void ovl_c_func_802F2020(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F2020, 0x802F2020) {
        open_frame(ctx, frame_size);
        // Both deletions come first because the reseat picker runs this again after each change,
        // and the old entries would otherwise stay under the new ones.
        set_arguments(ctx, screen::ready_games_images, screen::every);
        QUARN_CALL(images_gone, func_80278088);
        set_arguments(ctx, screen::ready_games_texts, screen::every);
        QUARN_CALL(texts_gone, func_8027A010);
        // The number is read once per redraw; with zero games the list is just left cleared.
        frame_word(rdram, ctx, frame_listed) = call_with(rdram, ctx, func_8026120C, 1);
        for (frame_word(rdram, ctx, frame_game) = 0;
             frame_word(rdram, ctx, frame_game) < frame_word(rdram, ctx, frame_listed);
             ++frame_word(rdram, ctx, frame_game)) {
            for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
                 ++frame_word(rdram, ctx, frame_side)) {
                set_side_text(rdram, ctx, frame_word(rdram, ctx, frame_game), frame_word(rdram, ctx, frame_side));
                QUARN_CALL(side_text, func_8027A374);
                set_side_image(rdram, ctx, frame_word(rdram, ctx, frame_game), frame_word(rdram, ctx, frame_side));
                QUARN_CALL(side_image, func_8027785C);
            }
        }
        close_frame(ctx, frame_size);
    }
}
