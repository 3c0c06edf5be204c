// The program's display name and identifier, set once at start-up; and the
// colour helpers behind the pulsing focus highlight.
#pragma once

#include <dideveui/ui_style.hpp>

#include <cstdint>
#include <string>

namespace dideveui {

namespace programconfig {
void set_program_name(const std::string& name);
void set_program_id(const std::string& id);
// Throw a runtime error when called before their setter.
const std::string& get_program_name();
const std::string& get_program_id();
} // namespace programconfig

bool is_steam_deck();
Color lerp_color(const Color& a, const Color& b, float t);
// Swings from SecondaryL through Secondary and back once per period.
Color get_pulse_color(uint32_t period_ms);

} // namespace dideveui
