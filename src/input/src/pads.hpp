// The model behind the ports: one Pad per opened SDL game controller, which
// pad sits on which port, and the per-port rumble levels. `pads_mutex`
// guards all of it; only the UI thread adds or removes pads.
//
// Lock order: pads_mutex, then swap_mutex (face layouts) or latch_mutex
// (latched presses); neither of those is held while SDL is called.
#pragma once

#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quarn::ports {

struct Pad {
    SDL_GameController* controller = nullptr;
    int32_t instance_id = -1;
    // The identity under which the pad's last port is remembered.
    std::string key;
    std::string name;
    int32_t port = -1;
    bool rumble_failed = false;
    // SDL ticks until a greeting, swap or identify rumble ends.
    uint32_t rumble_until = 0;
    // SDL ticks at which the LED returns to the port colour; 0 = none.
    uint32_t led_restore_at = 0;
};

inline constexpr int port_count = 4;

extern std::mutex pads_mutex;
extern std::vector<Pad> pads;
extern std::array<int32_t, port_count> port_pad;
extern std::array<float, port_count> rumble_level;
extern std::atomic<int32_t> menu_owner;

struct Rgb {
    uint8_t r, g, b;
};
inline constexpr Rgb port_colour[port_count] = {{0, 64, 255}, {255, 24, 24}, {0, 200, 40}, {255, 190, 0}};

// Tick comparisons survive the 32-bit counter's wrap.
inline bool tick_reached(uint32_t at, uint32_t now) { return static_cast<int32_t>(at - now) <= 0; }

// "Xbox 360", "DualSense", ... by SDL's controller type; "Controller" for
// the rest.
const char* controller_type_name(SDL_GameControllerType type);
// The serial when SDL has one, else "vendor:product:name".
std::string pad_key(const char* serial, uint16_t vendor, uint16_t product, const char* name);
// " · battery low", " · USB", ... by SDL's power level.
const char* power_suffix(SDL_JoystickPowerLevel level);
// The pad's key now maps to its port, for its next connection.
void remember_port(const Pad& pad);
// The port's first pad, or null; under pads_mutex.
Pad* first_pad_on(int port);
// Both motors for `duration` ms; true when SDL took it, and then the pad's
// steady rumble waits until it ends.
bool one_shot_rumble(Pad& pad, uint16_t strength, uint32_t duration, uint32_t now);
void set_port_led(const Pad& pad);

// The budget of the connect, disconnect and assignment lines, so that a
// controller that keeps coming and going cannot flood the log: eight lines,
// refilled at one per ten seconds.
class LogBudget {
public:
    // Null when the line is dropped; otherwise how many lines were dropped
    // since the last one that passed.
    std::optional<unsigned> take(uint64_t now_ms);

private:
    double tokens_ = 8;
    uint64_t previous_ = 0;
    bool seen_ = false;
    unsigned held_back_ = 0;
};
void pad_log(const std::string& line);

// The scan: every 100 ms from the controller step.
void scan_ports();
// The development virtual pads.
void init_virtual_pads();
void carry_out_virtual_pad_request(bool add, int number);
void feed_virtual_pads();

} // namespace quarn::ports
