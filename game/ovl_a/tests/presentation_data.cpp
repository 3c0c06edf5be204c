/*
 * Writes a fixed set of words straight into the console's RAM, which a test can call for a known
 * finished play and then overwrite in part.
 */
#include "presentation_data.hpp"

#include <ovl_a/result_names.hpp>

namespace match_test {

using namespace ovl_a;
using dideve::memory::word;

void plant_presentation_words(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    // A presentation table of one row, then its end.
    word(rdram, presentation_table) = presentation_row;
    // The row takes 28 bytes, so the all-ones end mark lands where a second row would begin.
    word(rdram, presentation_table + 28) = 0xFFFFFFFF;
    word(rdram, camera) = 0;
    word(rdram, camera_subject) = 0;
    word(rdram, main_segment::sound_off) = 1;
    word(rdram, end_reason) = 0;
    word(rdram, possession_changed_on_downs) = 0;
    word(rdram, first_down_made) = 0;
    word(rdram, game_clock) = 0x50000;
    word(rdram, play_flags) = 0;
    word(rdram, previous_play_kind) = 0;
    word(rdram, offense_team) = 0;
    word(rdram, ball_carrier) = presentation_holder;
    word(rdram, last_ball_holder) = 0xFFFFFFFF;
    word(rdram, ball_target) = 0xFFFFFFFF;
    word(rdram, ball_thrower) = 0xFFFFFFFF;
    word(rdram, ball_mode) = ball_pass;
    word(rdram, ball_flags) = 0;
    word(rdram, down) = 2;
    word(rdram, scrimmage_yard) = 40;
    word(rdram, snap_yard) = 35;
    // Thirty yards past the scrimmage yard, so the planted play is short of it, in agreement with
    // first_down_made being 0.
    word(rdram, first_down_yard) = 70;
}

} // namespace match_test
