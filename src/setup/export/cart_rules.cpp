#include "cart_rules.hpp"
#include "cart_code.hpp"
#include "cart_image.hpp"
#include "cart_patch.hpp"

#include <boot/names.hpp>

#include <algorithm>

namespace quarn::cart {
namespace {

constexpr std::size_t rules_block = 0x1DC40;
constexpr std::size_t list_a = 0x1DF00;
constexpr std::size_t list_b = 0x1DF60;
constexpr std::size_t list_entries = 23;
constexpr std::size_t home_flags = 0x1DFC0;
constexpr std::size_t venues = 0x1DFC1;
constexpr std::size_t touchback_spot = 0x1DFE4;
// The house rules block's touchback routine.
constexpr uint32_t touchback_routine = boot::house_rules_code + 0xE4;
constexpr std::size_t match_setup = 0x325A0;

constexpr std::size_t first_down_adds[] = {0xA557C, 0xA5788, 0xA5888, 0xA59F4, 0xA5D50, 0xA5D8C, 0xA5DF8};

// The opponent's state words, which the uniform picker's code reads when
// it is in the image.
constexpr std::size_t opponent_state = 0x1DD60;
constexpr std::size_t picker_step = 0x1CCA0;

constexpr std::size_t opponent_code = 0x1D7D0;
constexpr std::size_t opponent_code2 = opponent_state;
constexpr std::size_t opponent_code3 = 0x283F0;

// The CPU opponent's routines, by their offsets in its team select code
// and in its hooks' code after the state words.
constexpr uint32_t call_chooser(uint32_t offset) { return jal_to(boot::opponent_chooser_code + offset); }
constexpr uint32_t call_hook(uint32_t offset) { return jal_to(boot::opponent_choice_state + offset); }

// Team select's words that the CPU opponent's routines take the place of,
// in the front-end overlay: calls, and loads of a word or halfword (a load
// the game makes with two words loses its second one).
struct GameWord {
    std::size_t rom;
    uint32_t game;
    uint32_t replaced;
};
constexpr GameWord opponent_words[] = {
    {0xE6AC0, 0x0C092BA9, call_chooser(0)},    // the team select set-up call: reset
    {0xE7658, 0x8C42A418, call_chooser(0xC4)}, // a chooser's human ports: its mask
    {0xE76D8, 0x3C03802C, call_hook(0x14)},    // a chooser's busy bits: its port, the banner
    {0xE76DC, 0x9463D864, 0x00000000},
    {0xE7EFC, 0x0C093578, call_hook(0x58)}, // the chooser's pad calls
    {0xE7F08, 0x0C093552, call_hook(0x64)},
    {0xE7F14, 0x0C09355F, call_hook(0x70)},
    {0xE3DEC, 0x3C02802F, call_hook(0xA0)}, // a side panel's human ports
    {0xE3DF0, 0x8C42A418, 0x00000000},
    {0xE6EA4, 0x3C02802C, call_hook(0xDC)}, // team select's wait for the choosers
    {0xE6EA8, 0x8442D864, 0x00000000},
    {0xE70A8, 0x0C09EE54, call_hook(0x140)}, // the draw after the CPU's pick
};

uint32_t with_low_half(uint32_t high, int32_t value) { return high << 16 | (static_cast<uint32_t>(value) & 0xFFFFu); }

void skip_rumble_screen(std::vector<uint8_t>& image, std::vector<std::string>& features) {
    if (!expect_word(image, 0xE7204, 0x27BDFF98) || !expect_word(image, 0xE7208, 0xAFBF0050))
        return;
    write_word(image, 0xE7204, 0x03E00008);
    write_word(image, 0xE7208, 0x00000000);
    features.push_back("no Rumble Pak screen");
}

void play_clock(std::vector<uint8_t>& image, int32_t seconds, std::vector<std::string>& features) {
    if (seconds <= 0)
        return;
    patch_word(image, 0xD04E8, 0x24070005, with_low_half(0x2407, seconds));
    patch_word(image, 0xD050C, 0x24070009, with_low_half(0x2407, seconds));
    features.push_back(std::to_string(seconds) + "-second play clock");
}

void realism(std::vector<uint8_t>& image, const ExportRules& rules, std::vector<std::string>& features) {
    const bool first_down = rules.first_down != 30;
    const bool touchback = rules.touchback != 20;
    if (first_down) {
        for (const std::size_t add : first_down_adds)
            patch_word(image, add, 0x2442001E, with_low_half(0x2442, rules.first_down));
        patch_word(image, 0xA5E38, 0x24050046, with_low_half(0x2405, std::min(rules.first_down, 60) + 40));
        image[0xDC0EC] = static_cast<uint8_t>('0' + rules.first_down / 10);
    }
    if (first_down || touchback)
        patch_word(image, 0xA58DC, 0x24040032, with_low_half(0x2444, rules.first_down));
    if (touchback) {
        patch_word(image, 0xA58C0, 0x24020014, jal_to(touchback_routine));
        write_word(image, touchback_spot, static_cast<uint32_t>(rules.touchback));
    }
    const bool two_point =
        rules.two_point != 90 && patch_word(image, 0xA5AA0, 0x2402005A, with_low_half(0x2402, rules.two_point));
    if (rules.pat_miss) {
        patch_word(image, 0xD0F1C, 0x28420002, 0x28420000);
        patch_word(image, 0xD0F30, 0x28420003, 0x28420006);
        std::copy_n("1 PT", 4, image.begin() + 0xDBE54);
    }
    const bool overtime = rules.overtime_one && patch_word(image, 0xA616C, 0x24020006, 0x24020004);
    if (first_down || touchback || two_point || rules.pat_miss || overtime)
        features.push_back("Realism rules");
}

void write_list(std::vector<uint8_t>& image, std::size_t at, const std::vector<uint32_t>& codes) {
    for (std::size_t i = 0; i < codes.size() && i < list_entries; ++i)
        write_word(image, at + 4 * i, codes[i]);
}

void codes_and_home(std::vector<uint8_t>& image, const RulesChoice& choice, const ExportRules& rules,
                    const std::vector<std::string>& abbreviations, uint32_t (*venue)(const std::string&),
                    std::vector<std::string>& features) {
    const bool codes_on = choice.codes && (!rules.codes.empty() || !rules.season_off_codes.empty());
    const bool home_on = choice.home && rules.home_field;
    const bool touchback = choice.realism && rules.touchback != 20;
    if (codes_on || home_on || touchback)
        write_bytes(image, rules_block, rules_code());
    if (touchback)
        write_word(image, touchback_spot, static_cast<uint32_t>(rules.touchback));
    if (codes_on) {
        write_list(image, list_a, rules.codes);
        write_list(image, list_b, rules.season_off_codes);
        features.push_back(std::to_string(rules.codes.size() + rules.season_off_codes.size()) + " Quarn codes");
    }
    if (home_on) {
        image[home_flags] =
            static_cast<uint8_t>((rules.field_game_decides ? 1 : 0) | (rules.weather_game_decides ? 2 : 0));
        for (std::size_t i = 0; i < abbreviations.size() && i < 32; ++i)
            image[venues + i] = static_cast<uint8_t>(venue(abbreviations[i]));
        features.push_back("Home Field");
    }
    if ((codes_on || home_on) && !patch_word(image, match_setup, 0x0000A021, jal_to(boot::house_rules_code)))
        features.push_back("(codes left out: unknown ROM)");
}

// All of it or nothing: one routine without the others would leave team
// select waiting for a pick nobody can make.
bool cpu_opponent(std::vector<uint8_t>& image, std::vector<std::string>& features) {
    for (const GameWord& word : opponent_words) {
        if (holds(image, word.rom, word.game))
            continue;
        features.push_back("(CPU opponent left out: unknown ROM)");
        return false;
    }
    write_bytes(image, opponent_code, opp_code());
    write_bytes(image, opponent_code2, opp_code2());
    write_bytes(image, opponent_code3, opp_code3());
    for (const GameWord& word : opponent_words)
        write_word(image, word.rom, word.replaced);
    features.push_back("Choose CPU Opponent");
    return true;
}

} // namespace

void install_rules(std::vector<uint8_t>& image, const RulesChoice& choice, const ExportRules& rules,
                   const std::vector<std::string>& abbreviations, uint32_t (*venue)(const std::string&),
                   std::vector<std::string>& features) {
    if (choice.rumble)
        skip_rumble_screen(image, features);
    if (choice.clock)
        play_clock(image, rules.play_clock, features);
    if (choice.realism)
        realism(image, rules, features);
    codes_and_home(image, choice, rules, abbreviations, venue, features);
    if (choice.opponent && cpu_opponent(image, features))
        return;
    // Without the opponent's code, also when it was left out, its state
    // words must read as idle for the uniform picker's code.
    if (holds(image, picker_step, 0x27BDFFD0))
        std::fill_n(image.begin() + opponent_state, 16, 0);
}

} // namespace quarn::cart
