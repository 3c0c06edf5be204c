#include "after_the_match.hpp"

#include "console_view.hpp"
#include "exhibition.hpp"
#include "flow.hpp"

#include <main_segment/names.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>

namespace match_test {

namespace {

namespace ms = main_segment;

// The screen that compares the two teams: its texts' owner, and the layout
// code and colour each text of its score table is printed with: the team
// names, the period and total columns, the large totals. The test
// cartridge lays the statistic rows above them out with code 0.
constexpr uint32_t statistics_owner = 740;
constexpr int32_t name_layout = 8;
constexpr int32_t column_layout = 10;
constexpr int32_t large_layout = 6;
constexpr uint32_t plain = 0xFFFFFFFF;
constexpr uint32_t yellow = 0xFFFFFF00;
constexpr int32_t period_columns = 6;
// A team record's name text, which the score table prints.
constexpr uint32_t team_name_text = 0x30;

// The score of a match record (the running match's or the copy it hands
// on): its periods played, both teams and their points in each period.
struct Score {
    int32_t periods = 0;
    std::array<uint32_t, 2> teams{};
    std::array<std::array<int32_t, ms::periods>, 2> points{};
};

Score score_of(uint8_t* rdram, uint32_t record) {
    const auto at = [record](uint32_t live) { return record + (live - ms::game_phase); };
    Score score;
    score.periods = signed_at(rdram, at(ms::period_index));
    for (uint32_t side = 0; side < 2; ++side) {
        score.teams[side] = word_at(rdram, at(ms::team_id) + 4 * side);
        for (uint32_t period = 0; period < ms::periods; ++period)
            score.points[side][period] = signed_at(rdram, at(ms::period_points) + 4 * (ms::periods * side + period));
    }
    return score;
}

std::string read_text(uint8_t* rdram, uint32_t address) {
    std::string text;
    for (uint32_t i = 0; i < 64; ++i) {
        const char c = static_cast<char>(byte_at(rdram, address + i));
        if (c == 0)
            break;
        text += c;
    }
    return text;
}

// A text of the score table: the layout and colour its escape codes set,
// and what it says.
struct Shown {
    int32_t layout = -1;
    uint32_t colour = 0;
    std::string text;
    bool operator==(const Shown&) const = default;
};

std::string to_string(const std::vector<Shown>& table) {
    std::string text;
    for (const Shown& shown : table)
        text += " [" + std::to_string(shown.layout) + " " + std::to_string(shown.colour) + " '" + shown.text + "']";
    return text;
}

// The layout and colour from the escape codes a printed text starts with.
Shown read_escapes(const Text& text) {
    Shown shown{-1, 0, text.text};
    const std::string& printed = text.printed;
    for (size_t at = 0; at < printed.size() && printed[at] == '\x1b';) {
        size_t letter = at + 1;
        while (letter < printed.size() &&
               (std::isdigit(static_cast<unsigned char>(printed[letter])) || printed[letter] == '-'))
            ++letter;
        if (letter == printed.size() || letter == at + 1)
            break;
        const long value = std::stol(printed.substr(at + 1, letter - at - 1));
        if (printed[letter] == 'j')
            shown.layout = static_cast<int32_t>(value);
        if (printed[letter] == 'c')
            shown.colour = static_cast<uint32_t>(value);
        at = letter + 1;
    }
    return shown;
}

bool in_the_table(const Text& text) {
    const int32_t layout = read_escapes(text).layout;
    return text.owner == statistics_owner &&
           (layout == name_layout || layout == column_layout || layout == large_layout);
}

// The score table the screen shows, in the order printed (the text list
// holds the newest first).
std::vector<Shown> score_table(uint8_t* rdram) {
    std::vector<Shown> table;
    for (const Text& text : result_table(rdram))
        table.push_back(read_escapes(text));
    return table;
}

// The table a score must give: both teams' names, each period played (six
// columns at most) side by side, then the totals, which add all seven
// period entries, in the columns and again in large.
std::vector<Shown> table_of(uint8_t* rdram, const Score& score) {
    std::vector<Shown> table;
    for (uint32_t side = 0; side < 2; ++side)
        table.push_back(
            {name_layout, yellow,
             read_text(rdram, ms::team_records + ms::team_record_size * score.teams[side] + team_name_text)});
    for (int32_t period = 0; period < score.periods && period < period_columns; ++period)
        for (uint32_t side = 0; side < 2; ++side)
            table.push_back({column_layout, plain, std::to_string(score.points[side][static_cast<size_t>(period)])});
    std::array<int32_t, 2> totals{};
    for (uint32_t side = 0; side < 2; ++side)
        for (const int32_t points : score.points[side])
            totals[side] += points;
    for (const int32_t layout : {column_layout, large_layout})
        for (uint32_t side = 0; side < 2; ++side)
            table.push_back({layout, yellow, std::to_string(totals[side])});
    return table;
}

std::string shows_score(uint8_t* rdram, const Score& score) {
    const auto shown = score_table(rdram);
    const auto expected = table_of(rdram, score);
    if (shown == expected)
        return {};
    return "it shows" + to_string(shown) + " where the score gives" + to_string(expected);
}

} // namespace

std::vector<Text> result_table(uint8_t* rdram) {
    std::vector<Text> table;
    for (const Text& text : texts(rdram))
        if (in_the_table(text))
            table.push_back(text);
    std::reverse(table.begin(), table.end());
    return table;
}

// The large totals are the table's last texts.
bool result_table_drawn(uint8_t* rdram) {
    const auto table = score_table(rdram);
    return std::count_if(table.begin(), table.end(), [](const Shown& shown) { return shown.layout == large_layout; }) ==
           2;
}

std::string result_table_differs(uint8_t* rdram) { return shows_score(rdram, score_of(rdram, ms::game_phase)); }

std::vector<Step> after_the_match() {
    // The score as the final whistle leaves it in the match's words.
    auto at_whistle = std::make_shared<Score>();
    const std::vector<Step> result_screen{
        {"at the final whistle the result screen shows both teams and the score of every period",
         result_table_drawn,
         {},
         3000,
         [at_whistle](uint8_t* rdram) {
             *at_whistle = score_of(rdram, ms::game_phase);
             return shows_score(rdram, *at_whistle);
         }},
        // The screen takes a button once it has been up a second.
        {"a button ends the result screen", [](uint8_t* rdram) { return score_table(rdram).empty(); }, keep_confirming},
    };
    const std::vector<Step> front_end{
        {"the front end starts again in attract mode and shows the title picture",
         [](uint8_t* rdram) {
             return runs(rdram, front_end_entry) && signed_at(rdram, ms::game_phase) == 0 &&
                    image_in_use(rdram, "F00A4.WMS");
         }},
        // A button ends the title picture once its shortest time is over;
        // the page after it shows the last match from the copy the match
        // handed on.
        {"the attract loop shows the last match's result", result_table_drawn, keep_confirming, 3000,
         [at_whistle](uint8_t* rdram) { return shows_score(rdram, *at_whistle); }},
        {"a start press opens the game mode menu again",
         [](uint8_t* rdram) { return shows(rdram, "ARCADE") && shows(rdram, "ONE GAME OF TWO TEAMS"); },
         tap(button_start)},
    };
    return result_screen + final_whistle() + front_end;
}

} // namespace match_test
