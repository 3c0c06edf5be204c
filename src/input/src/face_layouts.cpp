/*
 * Decides which controllers have A swapped with B and X with Y, and which button glyphs each port
 * shows. The player's choices are kept by controller GUID in a text file. reconcile_ports turns
 * them into the swap sets and the per-port glyph families, so a changed choice takes effect the
 * next time it runs. The event filter and face_swapped then read the sets, and port_glyph_family
 * reads the families.
 */
#include "face_layouts.hpp"

#include "pads.hpp"

#include <input/controllers.hpp>
#include <input/services.hpp>

#include <dideve/config_path.hpp>
#include <dideveinput/input_types.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace quarn::ports {
namespace {

// Indexed by the stored choice, 0 to 3; the file and port_layout_next use the same numbers.
constexpr const char* choice_names[4] = {"Auto", "PlayStation", "Xbox", "Switch"};

// Choice by GUID; a controller without an entry counts as Auto.
std::map<std::string, int> layout_choice;
bool layouts_loaded = false;

// Guards both sets, which change together: the pointers show whether a pad's state changed, and
// the instance ids are what button events carry.
std::mutex swap_mutex;
std::set<SDL_GameController*> swapped_controllers;
std::set<int32_t> swapped_ids;

std::atomic<int> port_family[port_count] = {-1, -1, -1, -1};
// 0 lets each port follow its controller; any other value n shows family n - 1 everywhere.
std::atomic<int> icon_mode{0};

SDL_EventFilter filter_before = nullptr;
void* filter_before_data = nullptr;

std::filesystem::path layout_path() { return dideve::get_config_path() / "pad_layouts.txt"; }

void load_layouts() {
    if (layouts_loaded)
        return;
    // Set before reading, so a missing file is not tried again and simply leaves every choice at
    // Auto.
    layouts_loaded = true;
    std::ifstream file(layout_path());
    std::stringstream text;
    text << file.rdbuf();
    layout_choice = parse_layout_file(text.str());
}

// In place: a failed write is silent and the choice still holds for the run.
void save_layouts() { std::ofstream(layout_path(), std::ios::trunc) << format_layout_file(layout_choice); }

std::string guid_of(SDL_GameController* controller) {
    char text[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(SDL_GameControllerGetJoystick(controller)), text, sizeof(text));
    return text;
}

int choice_for(SDL_GameController* controller) {
    load_layouts();
    const auto entry = layout_choice.find(guid_of(controller));
    return entry != layout_choice.end() ? entry->second : layout_auto;
}

// Changes the map alone; the callers write the file through save_layouts.
void store_choice(SDL_GameController* controller, int choice) {
    load_layouts();
    if (choice == layout_auto)
        layout_choice.erase(guid_of(controller));
    else
        layout_choice[guid_of(controller)] = choice;
}

// Watchers see events after this filter, so every consumer of button events
// gets the letters' numbers; code that polls swaps by itself.
int SDLCALL face_filter(void*, SDL_Event* event) {
    // A, B, X and Y are SDL's buttons 0 to 3, so one comparison covers all four.
    if ((event->type == SDL_CONTROLLERBUTTONDOWN || event->type == SDL_CONTROLLERBUTTONUP) &&
        event->cbutton.button <= SDL_CONTROLLER_BUTTON_Y && face_swapped(event->cbutton.which)) {
        event->cbutton.button = static_cast<Uint8>(face_partner(event->cbutton.button));
    }
    // The filter that was there before gets the swapped number and decides whether the event is
    // kept; without one, 1 keeps it.
    return filter_before != nullptr ? filter_before(filter_before_data, event) : 1;
}

void install_face_filter_once() {
    static bool installed = false;
    if (installed)
        return;
    // A second installation would record face_filter as its own predecessor, and the chained call
    // would never end.
    installed = true;
    if (!SDL_GetEventFilter(&filter_before, &filter_before_data)) {
        filter_before = nullptr;
        filter_before_data = nullptr;
    }
    SDL_SetEventFilter(face_filter, nullptr);
}

// True when the set changed.
bool follow_choice(const Pad& pad, bool swap) {
    std::lock_guard lock(swap_mutex);
    const bool was = swapped_controllers.count(pad.controller) != 0;
    if (swap == was)
        return false;
    if (swap) {
        swapped_controllers.insert(pad.controller);
        swapped_ids.insert(pad.instance_id);
    } else {
        swapped_controllers.erase(pad.controller);
        swapped_ids.erase(pad.instance_id);
    }
    return true;
}

// When several pads share the port, the last in the list wins; null when there is none.
Pad* last_pad_on(int port) {
    Pad* found = nullptr;
    for (Pad& pad : pads) {
        if (pad.port == port)
            found = &pad;
    }
    return found;
}

// Brings the pad's swap state in line with its choice and returns the port's glyph family, or -1
// for no pad or an unrecognised type.
int reconcile_port(int port) {
    const Pad* pad = last_pad_on(port);
    if (pad == nullptr)
        return -1;
    int family = family_of_type(SDL_GameControllerGetType(pad->controller));
    const int choice = choice_for(pad->controller);
    install_face_filter_once();
    // True just on a change, which keeps the log to one line per switch instead of one per call.
    if (follow_choice(*pad, choice == layout_switch)) {
        std::fprintf(stderr, "[pads] %s: face buttons %s (choice %s, icons %u, it reports by %s)\n", pad->name.c_str(),
                     choice == layout_switch ? "by the Nintendo letters (A on the right is OK)"
                                             : "by position (the bottom one is OK)",
                     choice_names[choice], input_services().button_icons(), "position");
    }
    // An explicit choice overrides the detected type: Xbox, 2, gives family 1. Switch is the
    // exception and takes the Xbox glyphs along with the swap.
    if (choice != layout_auto) {
        family = choice - 1;
        if (choice == layout_switch)
            family = glyphs_xbox;
    }
    return family;
}

} // namespace

std::map<std::string, int> parse_layout_file(const std::string& text) {
    std::map<std::string, int> choices;
    std::istringstream in(text);
    std::string guid;
    int choice = 0;
    // Stops at the first pair that does not parse and keeps those before it. A number outside 0 to
    // 3 drops just its own pair, and a repeated GUID keeps its last valid choice.
    while (in >> guid >> choice) {
        if (choice >= 0 && choice <= 3)
            choices[guid] = choice;
    }
    return choices;
}

std::string format_layout_file(const std::map<std::string, int>& choices) {
    std::string text;
    for (const auto& [guid, choice] : choices) {
        if (choice != layout_auto)
            text += guid + " " + std::to_string(choice) + "\n";
    }
    return text;
}

int family_of_type(SDL_GameControllerType type) {
    switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
        return glyphs_xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return glyphs_playstation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return glyphs_switch;
    default:
        return -1;
    }
}

// -2 means not forced, while -1 forces an unknown family. "1:ps,3:n64" sets ports 0 and 2 and
// leaves the others at -2; "5:ps" is skipped, and "2:zz" gives port 1 the value -1.
void parse_forced_families(const char* text, int (&forced)[4]) {
    for (int& family : forced)
        family = -2;
    if (text == nullptr)
        return;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        if (item.size() < 3 || item[1] != ':' || item[0] < '1' || item[0] > '4')
            continue;
        const std::string family = item.substr(2);
        int value = -1;
        if (family == "ps")
            value = glyphs_playstation;
        else if (family == "xb")
            value = glyphs_xbox;
        else if (family == "sw")
            value = glyphs_switch;
        else if (family == "n64")
            value = glyphs_n64;
        forced[item[0] - '1'] = value;
    }
}

void reconcile_ports() {
    static int forced[4];
    static bool forced_read = false;
    if (!forced_read) {
        forced_read = true;
        parse_forced_families(std::getenv("QUARN_PAD_FAMILY"), forced);
    }
    for (int port = 0; port < port_count; port++) {
        // Called even for a forced port, because it also updates the button swap.
        const int family = reconcile_port(port);
        port_family[port] = forced[port] != -2 ? forced[port] : family;
    }
    icon_mode = static_cast<int>(input_services().button_icons());
    // The icon setting goes before port 0's family; an unknown family, -1, ends up with style 1.
    const int menu_family = icon_mode != 0 ? icon_mode - 1 : port_family[0].load();
    dideveinput::set_controller_glyph_style(menu_family == glyphs_xbox || menu_family == glyphs_switch ? 0 : 1);
}

bool face_swapped(int32_t instance_id) {
    std::lock_guard lock(swap_mutex);
    return swapped_ids.count(instance_id) != 0;
}

// Its own inverse: applying it twice gives the button back. Buttons other than these four pass
// unchanged.
int face_partner(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return SDL_CONTROLLER_BUTTON_B;
    case SDL_CONTROLLER_BUTTON_B:
        return SDL_CONTROLLER_BUTTON_A;
    case SDL_CONTROLLER_BUTTON_X:
        return SDL_CONTROLLER_BUTTON_Y;
    case SDL_CONTROLLER_BUTTON_Y:
        return SDL_CONTROLLER_BUTTON_X;
    default:
        return button;
    }
}

} // namespace quarn::ports

using namespace quarn::ports;

// Gives the stored choice, not the detected type, so a recognised pad without a choice reads
// "Auto"; empty when the port has no pad.
std::string quarn::port_layout(int port) {
    std::lock_guard lock(pads_mutex);
    const Pad* pad = first_pad_on(port);
    return pad != nullptr ? choice_names[choice_for(pad->controller)] : "";
}

void quarn::port_layout_next(int port) {
    std::lock_guard lock(pads_mutex);
    for (const Pad& pad : pads) {
        // Wraps from Switch back to Auto: (3 + 1) % 4 = 0, which store_choice removes from the
        // map.
        if (pad.port == port)
            store_choice(pad.controller, (choice_for(pad.controller) + 1) % 4);
    }
    save_layouts();
}

void quarn::port_layout_set(int port, int choice) {
    if (choice < 0 || choice > 3)
        return;
    std::lock_guard lock(pads_mutex);
    for (const Pad& pad : pads) {
        if (pad.port != port)
            continue;
        store_choice(pad.controller, choice);
        save_layouts();
    }
}

// Reads just the atomics that reconcile_ports fills, so it takes no lock. The icon setting comes
// first, even for a port out of range; an unknown family falls back to PlayStation.
int quarn::port_glyph_family(int port) {
    if (icon_mode != 0)
        return icon_mode - 1;
    if (port < 0 || port >= port_count)
        return glyphs_playstation;
    const int family = port_family[port];
    return family == -1 ? glyphs_playstation : family;
}
