#include "adv_names.hpp"

#include <game_code.hpp>

#include <array>

namespace quarn::adv_names {
namespace {

const std::array<const char*, 4> playoff_weeks = {"Wildcard", "Divisional", "Championship", "SuperBowl"};

// The length of the UTF-8 character starting with `lead`, 0 when it cannot
// start one.
size_t sequence_length(uint8_t lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Pack texts are outside input: control bytes and broken sequences are
// dropped, and the name stops before a character that would pass the cap.
std::string shown(const std::string& text) {
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        size_t length = sequence_length(lead);
        bool whole = length > 0 && i + length <= text.size();
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<uint8_t>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            ++i;
            continue;
        }
        const bool printable = length > 1 || (lead >= 0x20 && lead != 0x7F);
        if (printable) {
            if (kept.size() + length > longest_name)
                break;
            kept.append(text, i, length);
        }
        i += length;
    }
    for (char& c : kept)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return kept;
}

uint32_t put(uint8_t* rdram, uint32_t at, const std::string& text) {
    for (char c : text)
        game_code::byte(rdram, at++) = static_cast<uint8_t>(c);
    game_code::byte(rdram, at++) = 0;
    return at;
}

} // namespace

std::string division_name(const std::string& season_name) {
    const size_t space = season_name.find(' ');
    return shown(space == std::string::npos ? season_name : season_name.substr(space + 1));
}

// Week names always run to Week 18, whatever the schedule's length.
void write(uint8_t* rdram, const SeasonData& season) {
    uint32_t at = season_name_strings;
    for (uint32_t d = 0; d < season.division_names.size(); ++d) {
        game_code::word(rdram, season_division_names + 4 * d) = at;
        at = put(rdram, at, division_name(season.division_names[d]));
    }
    for (uint32_t w = 0; w < 22; ++w) {
        game_code::word(rdram, season_week_names + 4 * w) = at;
        at = put(rdram, at, w < 18 ? "Week " + std::to_string(w + 1) : std::string(playoff_weeks[w - 18]));
    }
}

} // namespace quarn::adv_names
