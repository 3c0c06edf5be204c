// JSON forms of the input mapping's shared types, as "controls.json" holds
// them.
#pragma once

#include <dideveinput/input_types.hpp>
#include <dideveinput/profiles.hpp>

#include <nlohmann/json.hpp>

namespace dideveinput {

void to_json(nlohmann::json& out, const InputField& field);
// Requires "input_type" and "input_id" with integer values that fit.
void from_json(const nlohmann::json& in, InputField& field);
void to_json(nlohmann::json& out, const InputDevice& device);
// Anything but "Keyboard" reads as a controller.
void from_json(const nlohmann::json& in, InputDevice& device);
void to_json(nlohmann::json& out, const ControllerGUID& guid);
// Requires all five members; the hash is computed from the numbers.
void from_json(const nlohmann::json& in, ControllerGUID& guid);

// Fills a profile from member `member` of `object`; false when there is none.
bool load_input_device_from_json(const nlohmann::json& object, int profile, InputDevice device, const char* member);

} // namespace dideveinput
