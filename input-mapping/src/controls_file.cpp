/*
 * Saves the input profiles and known controllers as one JSON document and loads them back. A
 * controller refers to its profile by key, since the key can be looked up again whatever index the
 * profile gets on loading. A document without a version fills the two single-player profiles; a
 * versioned one adds its profiles first and its controllers after them, because the key lookup
 * needs the profiles in place. An unusable profile or controller entry is skipped, so the
 * remaining ones still load.
 */
#include <dideveinput/controls_json.hpp>
#include <dideveinput/json_backups.hpp>
#include <dideveinput/profiles.hpp>

using json = nlohmann::json;

namespace dideveinput::profiles {

namespace {

// Loading tests for the presence of the version member and does not compare its value.
constexpr int controls_file_version = 3;

constexpr InputField controller_button(int number) {
    return {static_cast<uint32_t>(InputType::ControllerButton), number};
}

void reset_all_from_defaults(int profile, InputDevice device) {
    // Relies on the GameInput values running from 0 without gaps, as do the row loops in saving
    // and loading.
    for (size_t row = 0; row < num_game_inputs; ++row) {
        reset_input_binding(profile, device, static_cast<GameInput>(row));
    }
}

// Files written before menu back took SDL's X button first and B second
// hold B first or X alone; both become X then B.
void repair_menu_back(int profile) {
    // These are references into the profile, so both tests are worked out before the first
    // assignment changes what they compare. Slots holding 1 then 2 become 2 then 1, and 2 with an
    // empty second slot also becomes 2 then 1; a pair such as 2 and 3 is left alone.
    InputField& first = get_input_binding(profile, GameInput::BACK_MENU, 0);
    InputField& second = get_input_binding(profile, GameInput::BACK_MENU, 1);
    const bool x_alone = first == controller_button(2) && second.input_type == 0;
    const bool b_then_x = first == controller_button(1) && second == controller_button(2);
    if (x_alone || b_then_x) {
        first = controller_button(2);
        second = controller_button(1);
    }
}

// A missing member and one of the wrong type both give empty text, so the caller needs a single
// test.
std::string text_member(const json& object, const char* name) {
    const auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void load_profile(const json& element) {
    if (!element.is_object()) {
        return;
    }
    const std::string key = text_member(element, "key");
    const std::string name = text_member(element, "name");
    const auto device_member = element.find("device");
    if (key.empty() || name.empty() || device_member == element.end()) {
        return;
    }
    // This conversion does not throw: whatever is not the string Keyboard is read as a controller.
    const InputDevice device = device_member->get<InputDevice>();
    const auto custom_member = element.find("custom");
    // The type is tested before get, which would throw on a value that is not a boolean.
    const bool custom = custom_member != element.end() && custom_member->is_boolean() && custom_member->get<bool>();
    const int profile = add_input_profile(key, name, device, custom);
    if (profile < 0) {
        return;
    }
    // False means the mappings member is absent. Damaged rows inside it have already been handled
    // by the loader and do not lead here.
    if (!load_input_device_from_json(element, profile, device, "mappings")) {
        reset_all_from_defaults(profile, device);
    }
    if (device == InputDevice::Controller) {
        // Limited to controller profiles because the repair compares controller button numbers.
        repair_menu_back(profile);
    }
}

void load_controller(const json& element) {
    if (!element.is_object()) {
        return;
    }
    const auto guid_member = element.find("guid");
    const auto profile_member = element.find("profile");
    if (guid_member == element.end() || !guid_member->is_object() || profile_member == element.end() ||
        !profile_member->is_string()) {
        return;
    }
    // An entry whose profile key is unknown is dropped, for instance when that profile was itself
    // skipped as incomplete.
    const int profile = get_input_profile_by_key(profile_member->get<std::string>());
    if (profile < 0) {
        return;
    }
    ControllerGUID guid;
    // The conversion throws on a missing member, a wrong type or a number out of range. Caught
    // here, it costs one controller and not the rest of the list.
    try {
        guid = guid_member->get<ControllerGUID>();
    } catch (const std::exception&) {
        return;
    }
    add_controller(guid, profile);
}

} // namespace

bool save_controls_config(const std::string& path) {
    json profile_list = json::array();
    for (int profile = 0; profile < get_input_profile_count(); ++profile) {
        json mappings = json::object();
        for (size_t row = 0; row < num_game_inputs; ++row) {
            const auto input = static_cast<GameInput>(row);
            // Rows are stored under their enum name, not their number, so reordering the inputs
            // leaves saved files readable. Both slots are written even when one is unbound.
            mappings[get_game_input_enum_name(input)] =
                json::array({get_input_binding(profile, input, 0), get_input_binding(profile, input, 1)});
        }
        profile_list.push_back({{"key", get_input_profile_key(profile)},
                                {"name", get_input_profile_name(profile)},
                                {"device", get_input_profile_device(profile)},
                                {"custom", is_input_profile_custom(profile)},
                                {"mappings", std::move(mappings)}});
    }
    json controller_list = json::array();
    for (int controller = 0; controller < get_controller_count(); ++controller) {
        const int profile = get_controller_profile_index(controller);
        // Without a profile there is no key to write, so the controller is left out and will be
        // unknown after loading.
        if (profile < 0) {
            continue;
        }
        controller_list.push_back(
            {{"guid", get_controller_guid(controller)}, {"profile", get_input_profile_key(profile)}});
    }
    const json document = {{"version", controls_file_version},
                           {"profiles", std::move(profile_list)},
                           {"controllers", std::move(controller_list)}};
    return save_json_with_backups(path, document);
}

bool load_controls_config(const std::string& path) {
    // Comes first because the single-player profile indices are fetched right after it and serve
    // as targets for the defaults.
    initialize_input_bindings();
    const int keyboard = get_sp_keyboard_profile_index();
    const int controller = get_sp_controller_profile_index();

    // A document that is not an object is as unusable as a damaged one: its
    // backup is tried, then the defaults, and the file itself stays in place.
    json document;
    if (!read_json_with_backups(path, document, [](const json& value) { return value.is_object(); })) {
        reset_all_from_defaults(keyboard, InputDevice::Keyboard);
        reset_all_from_defaults(controller, InputDevice::Controller);
        return false;
    }

    // In this layout the two mapping tables sit at the top level under keyboard and controller. A
    // missing table gets defaults, and the load still counts as successful.
    if (!document.contains("version")) {
        if (!load_input_device_from_json(document, keyboard, InputDevice::Keyboard, "keyboard")) {
            reset_all_from_defaults(keyboard, InputDevice::Keyboard);
        }
        if (!load_input_device_from_json(document, controller, InputDevice::Controller, "controller")) {
            reset_all_from_defaults(controller, InputDevice::Controller);
        }
        return true;
    }

    const auto profile_list = document.find("profiles");
    if (profile_list == document.end() || !profile_list->is_array()) {
        return false;
    }
    for (const json& element : *profile_list) {
        load_profile(element);
    }
    const auto controller_list = document.find("controllers");
    // Profiles loaded above stay in place even though the result is false.
    if (controller_list == document.end() || !controller_list->is_array()) {
        return false;
    }
    for (const json& element : *controller_list) {
        load_controller(element);
    }
    return true;
}

} // namespace dideveinput::profiles
