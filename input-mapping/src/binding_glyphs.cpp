// Bindings are shown with the code points of the button font the UI loads:
// one glyph per key, button or stick direction.
#include <dideveinput/input_types.hpp>

#include "state_reset.hpp"

#include <atomic>
#include <cstdlib>
#include <unordered_map>

namespace dideveinput {

namespace {

// Encodes one code point in one, two or three bytes, enough for code points up to 0xFFFF; the
// tables below stay under that limit. For 0xFF21 the last branch gives 0xE0 | 0xF, 0x80 | 0x3C and
// 0x80 | 0x21, which are the bytes EF BC A1.
std::string utf8(char32_t code_point) {
    std::string text;
    if (code_point < 0x80) {
        text += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        text += static_cast<char>(0xC0 | (code_point >> 6));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (code_point >> 12));
        text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code_point & 0x3F));
    }
    return text;
}

// The map is keyed by the scancode that a keyboard scan stores as input_id. Letter ids 4 to 29
// follow a run of consecutive code points, so a loop can fill them; an id that gets no entry is
// shown as UNKNOWN.
std::unordered_map<int, std::string> build_scancode_codepoints() {
    std::unordered_map<int, std::string> table;
    for (int letter = 0; letter < 26; ++letter) {
        table[4 + letter] = utf8(0xFF21 + letter);
    }
    for (int digit = 0; digit < 9; ++digit) {
        table[30 + digit] = utf8(0xFF11 + digit);
    }
    // The loop above gives ids 30 to 38 the code points 0xFF11 to 0xFF19. Id 39 follows them but
    // takes the code point before that run, so it is set on its own.
    table[39] = utf8(0xFF10);
    table[40] = utf8(0x242E);
    table[41] = utf8(0x242F);
    table[42] = utf8(0x242D);
    table[43] = utf8(0x242B);
    table[44] = utf8(0x243A);
    table[57] = utf8(0x242C);
    for (int key = 0; key < 12; ++key) {
        table[58 + key] = utf8(0x2460 + key);
    }
    table[70] = utf8(0x2430);
    table[71] = utf8(0x2431);
    table[72] = utf8(0x2432);
    for (int key = 0; key < 6; ++key) {
        table[73 + key] = utf8(0x2434 + key);
    }
    table[79] = utf8(0x23F5);
    table[80] = utf8(0x23F4);
    table[81] = utf8(0x23F7);
    table[82] = utf8(0x23F6);
    table[83] = utf8(0x2433);
    // Appended rather than `"F" + text`: GCC 12 at -O3 takes the insert at
    // the front of a temporary for an overlapping copy (-Werror=restrict).
    for (int key = 0; key < 12; ++key) {
        table[104 + key] = std::string("F").append(std::to_string(13 + key));
    }
    // Both ids share one glyph, so the letter in front is what tells them apart.
    table[225] = std::string("L").append(utf8(0x2429));
    table[229] = std::string("R").append(utf8(0x2429));
    return table;
}

const std::unordered_map<int, std::string> scancode_codepoints = build_scancode_codepoints();

// Atomic, so that the style can change while another thread is in to_string.
std::atomic<int> glyph_style{0};

// Columns: glyph style 1, any other style.
constexpr char32_t button_glyphs[21][2] = {
    {0x21E3, 0x21A7}, {0x21E2, 0x21A6}, {0x21E0, 0x21A4}, {0x21E1, 0x21A5}, {0x2206, 0x21FA}, {0x21F9, 0x21F9},
    {0x2208, 0x21FB}, {0x21BA, 0x21BA}, {0x21BB, 0x21BB}, {0x21B0, 0x2198}, {0x21B1, 0x2199}, {0x219F, 0x219F},
    {0x21A1, 0x21A1}, {0x219E, 0x219E}, {0x21A0, 0x21A0}, {0x21E5, 0x21E5}, {0x2276, 0x2276}, {0x2277, 0x2277},
    {0x2278, 0x2278}, {0x2279, 0x2279}, {0x2207, 0x21E7},
};

// Per absolute axis id: positive and negative direction, for glyph style 1
// and for any other style.
struct AxisGlyphs {
    char32_t positive_style1, negative_style1, positive_other, negative_other;
};
// Rows are indexed by axis id minus one. An input_id of -2 picks row 1 and its negative direction,
// 0x21BE in either style.
constexpr AxisGlyphs axis_glyphs[6] = {
    {0x21C0, 0x21BC, 0x21C0, 0x21BC}, {0x21C2, 0x21BE, 0x21C2, 0x21BE}, {0x21C1, 0x21BD, 0x21C1, 0x21BD},
    {0x21C3, 0x21BF, 0x21C3, 0x21BF}, {0x21B2, 0x21B2, 0x2196, 0x21DC}, {0x21B3, 0x21B3, 0x2197, 0x21DD},
};

const char* const unknown = "UNKNOWN";

} // namespace

void reset_glyph_state() { glyph_style = 0; }

void set_controller_glyph_style(int style) { glyph_style.store(style); }

std::string InputField::to_string() const {
    const bool style1 = glyph_style.load() == 1;
    switch (static_cast<InputType>(input_type)) {
    case InputType::Unbound:
        // An unbound slot gives empty text, which keeps it apart from a binding that has no glyph.
        return {};
    case InputType::KeyboardKey: {
        const auto glyph = scancode_codepoints.find(input_id);
        return glyph == scancode_codepoints.end() ? unknown : glyph->second;
    }
    case InputType::ControllerButton:
        if (input_id < 0 || input_id > 20) {
            return unknown;
        }
        return utf8(button_glyphs[input_id][style1 ? 0 : 1]);
    case InputType::ControllerAxis: {
        // Widened first because the lowest 32-bit value has no positive counterpart in 32 bits; as
        // 2147483648 it fails the range check. Zero fails too, since axis ids start at 1.
        const int64_t axis = std::llabs(static_cast<int64_t>(input_id));
        if (axis < 1 || axis > 6) {
            return unknown;
        }
        const AxisGlyphs& glyphs = axis_glyphs[axis - 1];
        if (input_id > 0) {
            return utf8(style1 ? glyphs.positive_style1 : glyphs.positive_other);
        }
        return utf8(style1 ? glyphs.negative_style1 : glyphs.negative_other);
    }
    }
    // Reached for an input_type outside the cases above, which a controls file can hold because
    // from_json accepts whatever fits uint32_t.
    return unknown;
}

} // namespace dideveinput
