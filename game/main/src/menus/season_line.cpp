// The season line under the season submenu's title: the team and week of
// the season in progress, or the note that none is.
#include "menu_code.hpp"
#include "season_words.hpp"

#include <main_segment/product_words.hpp>
#include <main_segment/menu_names.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = outgoing_area;
constexpr uint32_t line_owner = 0x700;
constexpr uint32_t line_font = 21;
constexpr uint32_t text_size = 10;
constexpr uint32_t season_colour = 0xFFFFFF00;
constexpr uint32_t no_season_colour = 0xFFA3A300;
// The week byte counts from 0 and is shown plus one: week 20 reads as 21, and a stored 21 no
// longer passes the test below, so the line says the season is over.
constexpr uint32_t regular_weeks = 21;
constexpr uint32_t advanced_weeks = 22;

float anchor(uint8_t* rdram, uint32_t n) { return read_float(rdram, mode_text_anchor + 4 * n); }

// A season whose team is not in the team table is shown as no season.
bool season_shown(uint8_t* rdram) {
    // The bound matters because the byte is used as a table index: 31 is the last record, and 32
    // would put the city and name addresses past the end of the table.
    return word(rdram, season_state) == season::in_progress && byte(rdram, running_season) < season::team_count;
}

} // namespace

extern "C" void func_8025992C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025992C, 0x8025992C) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, line_owner, 0xFFFFFFFF);
        QUARN_CALL(clear, func_8027A010);
        set_arguments(ctx, line_font);
        func_802796A4(rdram, ctx);
        set_arguments(ctx, line_owner);
        func_80279748(rdram, ctx);
        // The first two coordinates go as whole numbers with the fraction cut off, while the third
        // stays a float passed by its bits. The line sits 60 below the anchor's second value.
        set_arguments(ctx, static_cast<uint32_t>(truncate_to_word(anchor(rdram, 0))),
                      static_cast<uint32_t>(truncate_to_word(anchor(rdram, 1) - 60.0f)),
                      float_bits(anchor(rdram, 2) - 1.0f));
        func_80279670(rdram, ctx);
        if (season_shown(rdram)) {
            const uint32_t week = byte(rdram, season_week);
            const uint32_t team = season::team_record(byte(rdram, running_season));
            const uint32_t weeks = quarn_adv != 0 ? advanced_weeks : regular_weeks;
            // Both formats get the same arguments, so the week number is passed even when the
            // season is over. Each branch only prepares arguments for the one call below.
            set_arguments(ctx, week < weeks ? season_line_week_format : season_over_format, text_size, season_colour,
                          team + season::team_city);
            set_stack_arguments(rdram, ctx, {team + season::team_name, week + 1});
        } else {
            set_arguments(ctx, caption_format, text_size, no_season_colour, no_season_text);
        }
        QUARN_CALL(line, func_8027A374);
        close_frame(ctx, frame_size);
    }
}
