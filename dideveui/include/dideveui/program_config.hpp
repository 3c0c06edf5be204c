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
// Swings from SecondaryL through Secondary and back once per period, for
// a while after the user's last input; then it rests at SecondaryL, so that
// a screen nobody touches draws nothing new.
Color get_pulse_color(uint32_t period_ms);
inline constexpr uint64_t pulse_rests_after_ms = 4000;
// The same for a time and the last input's time, in milliseconds since the
// runtime started.
Color pulse_color_at(uint32_t period_ms, uint64_t ms, uint64_t last_input_ms);
// Called by the input routing for every frame with the user's input.
void note_input_for_pulse();

} // namespace dideveui
