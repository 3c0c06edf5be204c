/*
 * Sets a team's text, art and player fields in the form the record stores them, with text going
 * through put_text and text_of.
 */
#include <content/team.hpp>

#include "fixed_text.hpp"

namespace quarn::teamdata {

// Packs the last two decimal digits into one byte, a half byte each: 87 becomes 0x87, and 123
// becomes 0x23.
uint8_t number_digits(int number) { return static_cast<uint8_t>(number % 10 + 16 * (number / 10 % 10)); }

std::string Team::nickname_text() const { return text_of(nickname); }

void Team::set_nickname(std::string_view text) { put_text(nickname, text); }

void Team::set_city(std::string_view text) { put_text(city, text); }

void Team::set_select(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    put_text(select, upper);
}

void Team::set_abbr(std::string_view text) { put_text(abbr, text); }

void Team::set_art(std::span<const uint8_t> bytes) {
    // The input is 30 values of two bytes, high byte first: the uniforms, then the art, and last
    // the right versus helmet. Fewer than 60 bytes change nothing.
    constexpr std::size_t values = 30;
    if (bytes.size() < 2 * values)
        return;
    auto value = [&](std::size_t i) { return static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]); };
    for (std::size_t i = 0; i < uniform.size(); ++i)
        uniform[i] = value(i);
    for (std::size_t i = 0; i < art.size(); ++i)
        art[i] = value(uniform.size() + i);
    vs_helmet_right = value(values - 1);
}

std::string Team::last(int slot) const { return text_of(players[slot].last); }

void Team::set_last(int slot, std::string_view text) { put_text(players[slot].last, text); }

void Team::set_number(int slot, int number) { players[slot].number = number_digits(number); }

} // namespace quarn::teamdata
