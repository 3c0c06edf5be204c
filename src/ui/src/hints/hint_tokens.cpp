/*
 * Turns the braced tokens in a tip's text into button glyphs or words for the device in use.
 * pieces() cuts the text into words, sends each token through resolve(), and returns a flat list
 * that markup() joins into one escaped string. resolve() asks the toolkit for the current device
 * and profile at each call, so the result follows the last input and isn't cached here. It looks
 * at rebindable game inputs first, then at fixed keys and buttons, and at last shows the token's
 * own name.
 */
#include "hint_parts.hpp"

#include <ui/hints.hpp>

#include <dideveinput/profiles.hpp>
#include <dideveui/hint_input.hpp>
#include <dideveui/ui_state.hpp>

#include <SDL.h>

#include <cstring>
#include <optional>
#include <sstream>

namespace quarn::hints {
namespace {

using dideveinput::GameInput;
using dideveinput::InputField;

// Values compared with InputField::input_type. A type of 0 is passed over as an empty slot in
// controller_binding().
constexpr uint32_t keyboard_key = 1;
constexpr uint32_t controller_button = 3;
constexpr uint32_t controller_axis = 4;

struct Token {
    const char* name;
    // resolve() dereferences this without a check, so every row of bound_tokens has to set it.
    std::optional<GameInput> input;
    const char* fallback;
};

// Tokens bound to a game input show its binding, else a word.
constexpr Token bound_tokens[] = {
    {"A", GameInput::A, "Pass"},
    {"B", GameInput::B, "Jump"},
    {"Z", GameInput::Z, "Turbo"},
    {"START", GameInput::START, "Start"},
    {"CLEFT", GameInput::C_LEFT, "C-Left"},
    {"NR", GameInput::R, "R"},
};

// Tokens of a fixed key and button; a key of 0 stands for words instead.
struct Fixed {
    const char* name;
    // A row with key 0 needs key_words, and one with button -1 or with an input needs
    // button_words: words() builds a string from the pointer, which must not be null.
    int key;
    const char* key_words;
    std::optional<GameInput> input;
    int button;
    const char* button_words;
};

constexpr Fixed fixed_tokens[] = {
    {"MENU", SDL_SCANCODE_ESCAPE, nullptr, GameInput::TOGGLE_MENU, -1, "Menu"},
    {"BACK", SDL_SCANCODE_BACKSPACE, nullptr, GameInput::BACK_MENU, -1, "Back"},
    {"TABL", SDL_SCANCODE_PAGEUP, nullptr, std::nullopt, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, nullptr},
    {"TABR", SDL_SCANCODE_PAGEDOWN, nullptr, std::nullopt, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, nullptr},
    {"L1", SDL_SCANCODE_F7, nullptr, std::nullopt, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, nullptr},
    {"R1", SDL_SCANCODE_F5, nullptr, std::nullopt, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, nullptr},
    {"DUP", SDL_SCANCODE_F8, nullptr, std::nullopt, SDL_CONTROLLER_BUTTON_DPAD_UP, nullptr},
    {"R3", 0, "F5 / F7 / F8, or", std::nullopt, SDL_CONTROLLER_BUTTON_RIGHTSTICK, nullptr},
    {"MOVE", 0, "W A S D", std::nullopt, -1, "the stick"},
};

Piece glyph_of(const InputField& field) {
    // The four D-pad buttons are consecutive in SDL's enum, up to right, so a range test finds
    // them.
    const bool dpad = field.input_type == controller_button && field.input_id >= SDL_CONTROLLER_BUTTON_DPAD_UP &&
                      field.input_id <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    return {field.to_string(), true, dpad};
}

Piece words(const char* text) { return {text, false, false}; }

// Takes the first of the two slots that holds a keyboard key, passing over keys the toolkit
// reports as fake mapped. With neither slot fit, the caller shows words.
std::optional<InputField> keyboard_binding(int profile, GameInput input) {
    for (size_t slot = 0; slot < 2; slot++) {
        const InputField& field = dideveinput::profiles::get_input_binding(profile, input, slot);
        if (field.input_type == keyboard_key &&
            !dideveui::menu_action_mapping::is_sdl_input_fake_mapped(field.input_id))
            return field;
    }
    return std::nullopt;
}

// A button beats an axis; an axis in the first slot beats one in the second.
std::optional<InputField> controller_binding(int profile, GameInput input) {
    // Both slots are read before choosing, since the second can win: an axis first and a button
    // second gives the button, two axes give the first, and an empty or keyboard slot followed by
    // an axis gives that axis.
    const InputField first = dideveinput::profiles::get_input_binding(profile, input, 0);
    const InputField second = dideveinput::profiles::get_input_binding(profile, input, 1);
    if (first.input_type != 0 && first.input_type != keyboard_key && first.input_type != controller_axis)
        return first;
    if (second.input_type == controller_button ||
        (second.input_type == controller_axis && first.input_type != controller_axis))
        return second;
    if (first.input_type == controller_axis)
        return first;
    return std::nullopt;
}

std::optional<InputField> binding(bool keyboard, int profile, GameInput input) {
    // A profile of -1 means there is nothing to look up, so the caller falls back to words.
    if (profile == -1)
        return std::nullopt;
    return keyboard ? keyboard_binding(profile, input) : controller_binding(profile, input);
}

} // namespace

Piece resolve(const std::string& token) {
    const auto [device, profile] = dideveui::hint_input_info();
    const bool keyboard = device == dideveinput::InputDevice::Keyboard;
    for (const Token& bound : bound_tokens) {
        if (token != bound.name)
            continue;
        const std::optional<InputField> field = binding(keyboard, profile, *bound.input);
        return field ? glyph_of(*field) : words(bound.fallback);
    }
    for (const Fixed& fixed : fixed_tokens) {
        if (token != fixed.name)
            continue;
        // On a keyboard the fixed key is shown even for rows with an input: {MENU} is always
        // Escape there, while on a controller it follows the TOGGLE_MENU binding and becomes
        // "Menu" when there is none.
        if (keyboard)
            return fixed.key != 0 ? glyph_of({keyboard_key, fixed.key}) : words(fixed.key_words);
        if (fixed.input) {
            const std::optional<InputField> field = binding(false, profile, *fixed.input);
            return field ? glyph_of(*field) : words(fixed.button_words);
        }
        return fixed.button >= 0 ? glyph_of({controller_button, fixed.button}) : words(fixed.button_words);
    }
    return words(token.c_str());
}

// For "Press {MENU} for" with a bound menu button this gives "Press", the glyph and "for". Runs of
// spaces make no empty pieces, because end_word() drops an empty word.
std::vector<Piece> pieces(const std::string& text) {
    std::vector<Piece> out;
    std::string word;
    const auto end_word = [&] {
        if (!word.empty())
            out.push_back(words(word.c_str()));
        word.clear();
    };
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        if (c == ' ') {
            end_word();
            continue;
        }
        // A brace that is never closed is kept as an ordinary character of the word.
        const size_t close = c == '{' ? text.find('}', i + 1) : std::string::npos;
        if (close == std::string::npos) {
            word += c;
            continue;
        }
        // Text that touches the token on its left, such as "(" in "({A}", has to go out first or
        // it would land after the glyph.
        end_word();
        Piece piece = resolve(text.substr(i + 1, close - i - 1));
        if (piece.glyph) {
            out.push_back(std::move(piece));
        } else {
            // Fallback words are split at spaces, so "the stick" becomes two pieces, just as it
            // would in plain text.
            std::istringstream split(piece.text);
            for (std::string part; split >> part;)
                out.push_back(words(part.c_str()));
        }
        // Moves to the closing brace; the loop's own step then passes it. Punctuation right after
        // the token is taken one character at a time, so that hugs() can recognise each as a piece
        // of length one.
        i = close;
        while (i + 1 < text.size() && std::strchr(".,;:)", text[i + 1]) != nullptr)
            out.push_back(words(std::string(1, text[++i]).c_str()));
    }
    end_word();
    return out;
}

// True when the piece is a single punctuation mark straight after a glyph, which markup() then
// sets without a space. The index must be within the list; 0 is never a hug.
bool hugs(const std::vector<Piece>& all, size_t index) {
    const std::string& text = all[index].text;
    return index > 0 && all[index - 1].glyph && text.size() == 1 && std::strchr(".,;:)", text[0]) != nullptr;
}

std::string markup(const std::vector<Piece>& all) {
    std::string out;
    for (size_t i = 0; i < all.size(); i++) {
        if (i > 0 && !hugs(all, i))
            out += ' ';
        // Binding names can contain characters that have meaning in markup, so they are escaped
        // before the span is put round them; escaping afterwards would break the span itself.
        std::string text;
        for (const char c : all[i].text) {
            if (c == '&')
                text += "&amp;";
            else if (c == '<')
                text += "&lt;";
            else if (c == '>')
                text += "&gt;";
            else
                text += c;
        }
        if (all[i].glyph)
            out += "<span style=\"font-family:promptfont;font-style:normal;font-weight:400;\">" + text + "</span>";
        else
            out += text;
    }
    return out;
}

} // namespace quarn::hints

std::string quarn::hint_token_glyph(const std::string& token, bool& glyph) {
    hints::Piece piece = hints::resolve(token);
    glyph = piece.glyph;
    // A member of a local isn't moved on return by itself, so the move saves a copy of the text.
    return std::move(piece.text);
}
