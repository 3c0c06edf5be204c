/*
 * Runs one UI tick of controller work in a fixed order: late UI set-up, requests from other
 * threads, hotkeys, phone pads, a device scan at most every 100 ms, then the virtual pads' feed.
 */
#include "hotkeys.hpp"
#include "pads.hpp"
#include "requests.hpp"

#include <input/controllers.hpp>
#include <input/phone_pads.hpp>
#include <input/services.hpp>

using namespace quarn::ports;

namespace {

// The device scan (enumeration, opening, mapping look-ups) is too slow for
// every tick.
constexpr uint32_t scan_period_ms = 100;

} // namespace

void quarn::controllers_init() { init_virtual_pads(); }

void quarn::controllers_update() {
    static uint32_t last_scan = 0;
    static bool scanned = false;
    const InputServices& services = input_services();
    services.ui_late_init();
    services.touch_only_refresh();
    const Requests requests = take_requests();
    carry_out(requests);
    for (const auto& [add, number] : requests.virtual_pads)
        carry_out_virtual_pad_request(add, number);
    check_hotkeys();
    phone_pads_update();
    const uint32_t now = SDL_GetTicks();
    // The flag forces a scan on the first tick; unsigned subtraction keeps the interval right when
    // SDL's counter wraps.
    if (!scanned || now - last_scan >= scan_period_ms) {
        scanned = true;
        last_scan = now;
        scan_ports();
    }
    feed_virtual_pads();
}
