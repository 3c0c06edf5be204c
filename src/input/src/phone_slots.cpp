/*
 * Hands slots to phones and mirrors each phone's state onto a virtual SDL controller. A connection
 * passes the Claim from claim_slot on to connect_slot and later release_slot; its generation
 * number tells the current owner from one that has been replaced. phone_pads_update reacts to the
 * connected flag by attaching, feeding or detaching the controller, so the functions that work
 * with claims never touch the joystick. Commands travel the same way, through an atomic that the
 * tick empties.
 */
#include "phone_slots.hpp"

#include "virtual_joystick.hpp"

#include <input/controllers.hpp>
#include <input/phone_pads.hpp>
#include <input/services.hpp>

#include <cstdio>

namespace quarn::phone {
namespace {

std::mutex& choose_mutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Unsigned subtraction keeps this right when the tick counter wraps. A slot left at 5000 is held
// through 14999 and free from 15000; a left_at of 0 means there is no departure to wait out.
bool left_recently(const Phone& phone, uint32_t now) {
    const uint32_t left = phone.left_at;
    return left != 0 && now - left < hold_ms;
}

// Locks each slot's mutex in turn, so the caller must hold none of them. It must hold
// choose_mutex, or two claims could settle on the same free slot.
int find_slot(const std::string& id, uint32_t now) {
    Phone* slots = phones();
    // This also matches a slot that is still connected, so a phone that reconnects before its old
    // connection has ended takes its own slot over.
    if (!id.empty()) {
        for (int slot = 0; slot < slot_count; slot++) {
            std::lock_guard lock(slots[slot].mutex);
            if (slots[slot].id == id)
                return slot;
        }
    }
    // The first pass accepts only slots with no stored id. A departed phone's slot is therefore
    // given away last, and until then that phone can still find it by id.
    for (bool never_used : {true, false}) {
        for (int slot = 0; slot < slot_count; slot++) {
            Phone& phone = slots[slot];
            std::lock_guard lock(phone.mutex);
            if (!phone.connected && !left_recently(phone, now) && (!never_used || phone.id.empty()))
                return slot;
        }
    }
    return -1;
}

void carry_out_command(Phone& phone) {
    // The exchange empties the command before the port is checked, so one sent while the
    // controller has no port is dropped and not carried out later.
    const int command = phone.command.exchange(command_none);
    const int port = port_of_joystick(SDL_JoystickInstanceID(phone.joystick));
    if (command == command_none || port < 0)
        return;
    const InputServices& services = input_services();
    switch (command) {
    case command_save:
        services.savestate_request(1);
        break;
    case command_load:
        services.savestate_request(2);
        break;
    case command_redo:
        services.redo_request();
        break;
    case command_slot_next:
        services.savestate_slot_step(1);
        break;
    case command_slot_previous:
        services.savestate_slot_step(-1);
        break;
    case command_player_one:
        if (port != 0)
            swap_ports(0, port);
        break;
    default:
        break;
    }
}

void copy_input(const Phone& phone) {
    const uint32_t input = phone.input;
    SDL_Joystick* joystick = phone.joystick;
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, (input >> 31) & 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, (input >> 30) & 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, (input >> 28) & 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, (input >> 29) & 1 ? 32767 : -32768);
    // Neutral 0x8080 gives 0 on both axes. A low half of 0x80FF gives x 0 and y 127, which the
    // division by -127 turns into -1.0, because SDL's y axis points down.
    const auto x = static_cast<float>(static_cast<int>((input >> 8) & 0xFF) - 128);
    const auto y = static_cast<float>(static_cast<int>(input & 0xFF) - 128);
    ports::set_virtual_stick(joystick, SDL_CONTROLLER_AXIS_LEFTX, x / 127.0f);
    ports::set_virtual_stick(joystick, SDL_CONTROLLER_AXIS_LEFTY, y / -127.0f);
}

void update_slot(int slot) {
    Phone& phone = phones()[slot];
    if (phone.connected && phone.joystick == nullptr) {
        phone.joystick = ports::attach_virtual_pad(("Phone " + std::to_string(slot + 1)).c_str());
        if (phone.joystick == nullptr)
            return;
        phone.instance = SDL_JoystickInstanceID(phone.joystick);
    } else if (!phone.connected && phone.joystick != nullptr) {
        if (SDL_GetTicks() - phone.left_at >= hold_ms) {
            // Cleared before the detach, so is_phone_pad stops matching a controller that is about
            // to go.
            phone.instance = -1;
            ports::detach_virtual_pad(phone.joystick);
            phone.joystick = nullptr;
            phone.player = 0;
            return;
        }
        phone.input = neutral_input;
    }
    if (phone.joystick == nullptr)
        return;
    carry_out_command(phone);
    copy_input(phone);
    phone.player = port_of_joystick(SDL_JoystickInstanceID(phone.joystick)) + 1;
}

} // namespace

Phone* phones() {
    static auto* slots = new Phone[slot_count];
    return slots;
}

Claim claim_slot(const std::string& id) {
    std::lock_guard choosing(choose_mutex());
    const int slot = find_slot(id, SDL_GetTicks());
    if (slot < 0)
        return {};
    Phone& phone = phones()[slot];
    std::lock_guard lock(phone.mutex);
    phone.id = id;
    phone.connected = true;
    // Raising the generation makes every earlier Claim on this slot stale.
    return {slot, ++phone.generation};
}

// The slot must be a real index: a Claim with slot -1 has to be turned away before this,
// release_slot or owns_slot.
void connect_slot(const Claim& claim) {
    Phone& phone = phones()[claim.slot];
    phone.input = neutral_input;
    std::lock_guard lock(phone.mutex);
    phone.connected = true;
    phone.left_at = 0;
}

void release_slot(const Claim& claim) {
    Phone& phone = phones()[claim.slot];
    std::lock_guard lock(phone.mutex);
    if (phone.generation != claim.generation)
        return;
    phone.connected = false;
    const uint32_t now = SDL_GetTicks();
    // 0 is reserved for no departure, so a release at tick 0 is stored as 1.
    phone.left_at = now != 0 ? now : 1;
    std::fprintf(stderr, "[phones] a phone left\n");
}

bool owns_slot(const Claim& claim) { return phones()[claim.slot].generation == claim.generation; }

} // namespace quarn::phone

void quarn::phone_pads_update() {
    for (int slot = 0; slot < phone::slot_count; slot++)
        phone::update_slot(slot);
}

int quarn::phone_count() {
    int count = 0;
    for (int slot = 0; slot < phone::slot_count; slot++)
        count += phone::phones()[slot].connected ? 1 : 0;
    return count;
}

bool quarn::is_phone_pad(SDL_JoystickID instance) {
    for (int slot = 0; slot < phone::slot_count; slot++) {
        // Slots without a controller hold -1, which the first test keeps from matching.
        if (instance >= 0 && phone::phones()[slot].instance == instance)
            return true;
    }
    return false;
}
