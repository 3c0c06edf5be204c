/*
 * Writes a one-line summary of a game from a RAM image alone, without touching the running game.
 * describe_game puts the teams and their scores in front of describe_play, which adds the period,
 * the clock and the situation on the field. All reads go through bounds-checked helpers, so the
 * image may be of any length.
 */
#include "game_words.hpp"

#include <saves/describe.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace quarn {
namespace {

// Any value that does not lie wholly inside the image reads as 0, so a
// short or damaged image still gives a text.
uint32_t image_word(std::span<const uint8_t> ram, uint32_t address) {
    // Worked out in 64 bits so that adding the word size cannot wrap for an address near the top
    // of the range.
    const uint64_t offset = uint64_t{address} - dideve::memory::console_base;
    if (address < dideve::memory::console_base || offset + sizeof(uint32_t) > ram.size())
        return 0;
    uint32_t value;
    std::memcpy(&value, ram.data() + offset, sizeof(value));
    return value;
}

int32_t image_signed(std::span<const uint8_t> ram, uint32_t address) {
    return static_cast<int32_t>(image_word(ram, address));
}

// Up to four bytes; a zero byte or one outside the image ends the name.
std::string team_name(std::span<const uint8_t> ram, uint32_t address) {
    std::string name;
    for (uint32_t i = 0; i < 4; ++i) {
        // Each console word is stored with its bytes reversed, so XOR with 3 finds a single byte:
        // console offsets 0, 1, 2, 3 are read at 3, 2, 1, 0. An address below the base wraps to a
        // huge offset and ends the name.
        const uint64_t offset = (uint64_t{address + i} - dideve::memory::console_base) ^ 3u;
        if (offset >= ram.size() || ram[offset] == 0)
            break;
        name += static_cast<char>(ram[offset]);
    }
    return name;
}

// Adds seven words, one for each period describe_play can name. The 64-bit sum cannot overflow,
// even on damaged values.
int64_t team_score(std::span<const uint8_t> ram, uint32_t address) {
    int64_t score = 0;
    for (uint32_t i = 0; i < 7; ++i)
        score += image_signed(ram, address + 4 * i);
    return score;
}

std::string situation(std::span<const uint8_t> ram) {
    const int32_t kick = image_signed(ram, game::play_kind);
    if (kick == 1)
        return "kickoff";
    if (kick == 4)
        return "extra point";
    static const char* const downs[] = {"1st", "2nd", "3rd", "4th"};
    const uint32_t down = image_word(ram, game::down);
    // A down outside 1 to 4 gives an empty text, and describe_play then leaves out the comma as
    // well.
    if (down < 1 || down > 4)
        return {};
    const int64_t line = image_signed(ram, game::scrimmage_yard);
    const int64_t marker = image_signed(ram, game::first_down_yard);
    const std::string distance = marker >= 100 ? "goal" : std::to_string(std::max<int64_t>(marker - line, 1));
    const int64_t yard_line = line < 51 ? line : 100 - line;
    return std::string(downs[down - 1]) + " & " + distance + " at the " + std::to_string(yard_line);
}

} // namespace

std::string describe_play(std::span<const uint8_t> ram) {
    static const char* const periods[] = {"Q1", "Q2", "Q3", "Q4", "OT1", "OT2", "OT3"};
    const uint32_t period = image_word(ram, game::period_index);
    const uint32_t clock = image_word(ram, game::game_clock);
    char clock_text[16];
    // Minutes are in bits 16 to 23 and seconds in bits 8 to 15, so 0x000C0500 reads "12:05". The
    // low byte is left out.
    std::snprintf(clock_text, sizeof(clock_text), "%d:%02d", static_cast<int>((clock >> 16) & 0xFF),
                  static_cast<int>((clock >> 8) & 0xFF));
    // A period past the table gives an empty name instead of reading beyond its end.
    std::string text = std::string(period < 7 ? periods[period] : "") + " " + clock_text;
    const std::string where = situation(ram);
    if (!where.empty())
        text += ", " + where;
    return text;
}

std::string describe_game(std::span<const uint8_t> ram) {
    const uint32_t name_b = game::match_team_names + game::team_record_size;
    const uint32_t points_b = game::period_points + game::score_team_stride;
    return team_name(ram, game::match_team_names) + " " + std::to_string(team_score(ram, game::period_points)) + " - " +
           std::to_string(team_score(ram, points_b)) + " " + team_name(ram, name_b) + ", " + describe_play(ram);
}

std::string describe_play(const Snapshot& snapshot) { return describe_play(std::span<const uint8_t>(snapshot.ram)); }

std::string describe_game(const Snapshot& snapshot) { return describe_game(std::span<const uint8_t>(snapshot.ram)); }

} // namespace quarn
