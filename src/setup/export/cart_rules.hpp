// The house rules and conveniences on the cartridge: skipping the Rumble Pak
// screen, the play-select clock, the realism rules, the codes and looks the
// user switched on, the home team's field and choosing the CPU's team, each
// a change of the game's code under the usual word check, each named in the
// feature list.
#pragma once

#include <ui/house_rules.hpp>

#include <string>
#include <vector>

namespace quarn::cart {

struct RulesChoice {
    bool rumble = false;
    bool clock = false;
    bool realism = false;
    bool codes = false;
    bool home = false;
    bool opponent = false;
};

// `abbreviations` are the exported teams' in slot order; `venue` tells a
// team's stadium by its abbreviation.
void install_rules(std::vector<uint8_t>& image, const RulesChoice& choice, const ExportRules& rules,
                   const std::vector<std::string>& abbreviations, uint32_t (*venue)(const std::string&),
                   std::vector<std::string>& features);

} // namespace quarn::cart
