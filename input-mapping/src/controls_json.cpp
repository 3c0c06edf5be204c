/*
 * Converts bindings, devices and controller identities to and from JSON through the overloads
 * nlohmann::json looks up by type, and loads one device's mapping table into a profile. Bindings
 * and identities are parsed strictly and throw on missing, mistyped or out-of-range members. The
 * table loader turns such a failure into defaults for the one input concerned, so the other rows
 * keep what was saved.
 */
#include <dideveinput/controls_json.hpp>

#include <limits>
#include <stdexcept>

using json = nlohmann::json;

namespace dideveinput {

namespace {

// Reads a whole number without silent narrowing. The library keeps non-negative parsed numbers as
// unsigned, so the two kinds are checked apart: 4294967295 passes for uint32_t and throws for
// int32_t, while -1 does the opposite. A value such as 3.0 is a float and is refused.
template <typename Int>
Int integer_member(const json& in, const char* name) {
    const json& value = in.at(name);
    if (!value.is_number_integer()) {
        throw std::invalid_argument(std::string(name) + " is not an integer");
    }
    if (value.is_number_unsigned()) {
        const auto unsigned_value = value.get<uint64_t>();
        if (unsigned_value > static_cast<uint64_t>(std::numeric_limits<Int>::max())) {
            throw std::out_of_range(std::string(name) + " is out of range");
        }
        return static_cast<Int>(unsigned_value);
    }
    const auto signed_value = value.get<int64_t>();
    // Both limits must fit int64_t, as they do for the types used here. The maximum of uint64_t
    // would turn into -1 and reject every value.
    if (signed_value < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
        signed_value > static_cast<int64_t>(std::numeric_limits<Int>::max())) {
        throw std::out_of_range(std::string(name) + " is out of range");
    }
    return static_cast<Int>(signed_value);
}

// A slot whose stored form is damaged counts as absent.
bool read_binding(const json& in, InputField& field) {
    try {
        // get returns a new value, so field is left untouched when the conversion throws.
        field = in.get<InputField>();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void reset_to_defaults_where_given(int profile, InputDevice device, GameInput input) {
    const std::vector<InputField>& defaults = get_default_mapping_for_input(device, input);
    // Writes just the slots the defaults list. An input with one default has slot 0 set and slot 1
    // left as it was.
    for (size_t slot = 0; slot < defaults.size() && slot < 2; ++slot) {
        profiles::set_input_binding(profile, input, slot, defaults[slot]);
    }
}

} // namespace

void to_json(json& out, const InputField& field) {
    out = json{{"input_type", field.input_type}, {"input_id", field.input_id}};
}

void from_json(const json& in, InputField& field) {
    if (!in.is_object()) {
        throw std::invalid_argument("binding is not an object");
    }
    field.input_type = integer_member<uint32_t>(in, "input_type");
    field.input_id = integer_member<int32_t>(in, "input_id");
}

void to_json(json& out, const InputDevice& device) {
    out = device == InputDevice::Keyboard ? "Keyboard" : "Controller";
}

void from_json(const json& in, InputDevice& device) {
    // The string test has to come first, because get_ref throws on another type.
    device = in.is_string() && in.get_ref<const std::string&>() == "Keyboard" ? InputDevice::Keyboard
                                                                              : InputDevice::Controller;
}

void to_json(json& out, const ControllerGUID& guid) {
    // The hash is left out because reading computes it again from these numbers.
    out = json{{"serial", guid.serial},
               {"vendor", guid.vendor},
               {"product", guid.product},
               {"version", guid.version},
               {"crc16", guid.crc16}};
}

void from_json(const json& in, ControllerGUID& guid) {
    if (!in.is_object() || !in.at("serial").is_string()) {
        throw std::invalid_argument("controller identity is incomplete");
    }
    guid.serial = in.at("serial").get<std::string>();
    guid.vendor = integer_member<int>(in, "vendor");
    guid.product = integer_member<int>(in, "product");
    guid.version = integer_member<int>(in, "version");
    guid.crc16 = integer_member<int>(in, "crc16");
    guid.hash = profiles::hash_controller_guid(guid);
}

// Returns false when the member is absent, without touching a binding, so the caller can choose a
// fallback. It returns true even if every row had to take its defaults.
bool load_input_device_from_json(const json& object, int profile, InputDevice device, const char* member) {
    if (!object.is_object() || !object.contains(member)) {
        return false;
    }
    const json& mappings = object.at(member);
    for (size_t row = 0; row < num_game_inputs; ++row) {
        const auto input = static_cast<GameInput>(row);
        const std::string name = get_game_input_enum_name(input);
        const json* slots = mappings.is_object() && mappings.contains(name) ? &mappings.at(name) : nullptr;
        if (slots == nullptr || !slots->is_array()) {
            reset_to_defaults_where_given(profile, device, input);
            continue;
        }
        std::array<InputField, 2> read{};
        // Entries past the second are ignored. A shorter list leaves the remaining slots
        // unchanged, and an empty one changes nothing in the row.
        const size_t used = std::min<size_t>(slots->size(), 2);
        bool damaged = false;
        for (size_t slot = 0; slot < used; ++slot) {
            // Slots are read into a buffer before one is stored, so a pair with one damaged half
            // is not stored in part. After the first failure the rest are not parsed.
            damaged = damaged || !read_binding((*slots)[slot], read[slot]);
        }
        if (damaged) {
            reset_to_defaults_where_given(profile, device, input);
            continue;
        }
        for (size_t slot = 0; slot < used; ++slot) {
            profiles::set_input_binding(profile, input, slot, read[slot]);
        }
    }
    return true;
}

} // namespace dideveinput
