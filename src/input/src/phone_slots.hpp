// The four phone slots. Connection threads claim, connect and release them
// and write the phone's input and commands; the UI tick turns each slot
// with a phone into a virtual controller. A phone that leaves keeps its
// slot, and so its player, for ten seconds.
//
// Lock order: the claim lock, then one slot's mutex. The UI tick takes
// neither: it reads and writes the atomic fields only.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace quarn::phone {

inline constexpr int slot_count = 4;
inline constexpr uint32_t hold_ms = 10000;
// No buttons, stick centred.
inline constexpr uint32_t neutral_input = 0x8080;

enum Command : int {
    command_none = 0,
    command_save = 1,
    command_load = 2,
    command_redo = 3,
    command_slot_next = 4,
    command_slot_previous = 5,
    command_player_one = 6,
};

struct Phone {
    std::atomic<bool> connected{false};
    // Bits 31-16 the buttons of the last input message, 15-8 stick x + 128,
    // 7-0 stick y + 128 (up positive).
    std::atomic<uint32_t> input{0};
    // Port + 1 of the slot's controller, 0 without one.
    std::atomic<int> player{0};
    std::atomic<int> generation{0};
    // SDL ticks when the last owner left, never 0 for a real time.
    std::atomic<uint32_t> left_at{0};
    std::atomic<int> command{command_none};
    std::mutex mutex;
    std::string id;
    // The UI thread's alone.
    SDL_Joystick* joystick = nullptr;
    // The controller's instance id, -1 without one; read by the menus'
    // input routing on the renderer's thread.
    std::atomic<SDL_JoystickID> instance{-1};
};

// Never destroyed: detached connection threads may outlive the program's
// static data.
Phone* phones();

struct Claim {
    int slot = -1;
    int generation = 0;
};

// A slot for the phone with this id (at most 40 letters and digits, or
// empty): its own slot, else a never-used free one, else any free one that
// was not left within the hold time. No slot: `slot` is -1.
Claim claim_slot(const std::string& id);
// After the handshake went out.
void connect_slot(const Claim& claim);
// When the connection ends, also after a failed upgrade; a slot taken over
// by a newer connection of the same phone is left alone.
void release_slot(const Claim& claim);
bool owns_slot(const Claim& claim);

} // namespace quarn::phone
