/*
 * Keeps the list of open controllers and their ports in step with what SDL reports. Each
 * scan_ports call drops pads that are gone, opens new ones, then offers free ports to pads still
 * waiting for one. That order lets a port freed in a scan be given out again in the same scan. The
 * helpers take no lock themselves and rely on scan_ports holding pads_mutex.
 */
#include "face_layouts.hpp"
#include "pads.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace quarn::ports {
namespace {

// Lives for the run; nothing is saved.
std::map<std::string, int32_t> last_port;

// The environment is read on the first call only; setting the variable later has no effect.
bool virtual_only() {
    static const bool only = std::getenv("QUARN_VIRTUAL_ONLY") != nullptr;
    return only;
}

bool port_taken(int port) { return port_pad[port] != -1; }

bool any_port_free() {
    for (int port = 0; port < port_count; port++) {
        if (!port_taken(port))
            return true;
    }
    return false;
}

void drop_disconnected() {
    for (auto pad = pads.begin(); pad != pads.end();) {
        if (SDL_GameControllerGetAttached(pad->controller)) {
            ++pad;
            continue;
        }
        char line[512];
        std::snprintf(line, sizeof(line), "[pads] \"%s\" disconnected (player %d)", pad->name.c_str(), pad->port + 1);
        pad_log(line);
        // A pad that never got a port has -1 here and must not be used as an index. Its entry in
        // last_port stays, which is how a returning pad finds its old port.
        if (pad->port >= 0) {
            port_pad[pad->port] = -1;
            rumble_level[pad->port] = 0;
        }
        SDL_GameControllerClose(pad->controller);
        pad = pads.erase(pad);
    }
}

bool known_instance(int32_t instance_id) {
    for (const Pad& pad : pads) {
        if (pad.instance_id == instance_id)
            return true;
    }
    return false;
}

// Logs once per key, so a pad that reconnects or a second one with the same key is not logged
// again.
void log_mapping_once(const Pad& pad) {
    static std::set<std::string> logged;
    if (!logged.insert(pad.key).second)
        return;
    char* mapping = SDL_GameControllerMapping(pad.controller);
    std::fprintf(stderr, "[pad] %s: %s\n", pad.name.c_str(), mapping != nullptr ? mapping : "");
    SDL_free(mapping);
}

// Tries the remembered port, then the lowest free one. If port 2 is remembered but taken and 0 is
// taken too, the pad gets port 1, and that is remembered from then on. With no free port it gets
// -1 and the older memory stays.
void assign(Pad& pad) {
    int port = -1;
    if (auto remembered = last_port.find(pad.key); remembered != last_port.end() && !port_taken(remembered->second))
        port = remembered->second;
    for (int candidate = 0; port < 0 && candidate < port_count; candidate++) {
        if (!port_taken(candidate))
            port = candidate;
    }
    pad.port = port;
    if (port >= 0) {
        port_pad[port] = pad.instance_id;
        remember_port(pad);
    }
    SDL_GameControllerSetPlayerIndex(pad.controller, port);
    if (port >= 0) {
        set_port_led(pad);
        one_shot_rumble(pad, 0x5000, 250, SDL_GetTicks());
    }
    char line[512];
    std::snprintf(line, sizeof(line), "[pads] %s \"%s\" connected: %s",
                  controller_type_name(SDL_GameControllerGetType(pad.controller)), pad.name.c_str(),
                  port >= 0 ? ("player " + std::to_string(port + 1)).c_str() : "no free port");
    pad_log(line);
}

void open_new_controllers() {
    static std::set<int32_t> detached_reported;
    for (int index = 0; index < SDL_NumJoysticks(); index++) {
        if (!SDL_IsGameController(index))
            continue;
        if (virtual_only() && !SDL_JoystickIsVirtual(index))
            continue;
        // The index is only a position in SDL's current list and can shift as devices come and go,
        // so pads are recognised by instance id.
        const int32_t instance_id = SDL_JoystickGetDeviceInstanceID(index);
        if (known_instance(instance_id))
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(index);
        if (controller == nullptr)
            continue;
        const char* sdl_name = SDL_GameControllerName(controller);
        // Kept, such a controller would be dropped and opened again on each scan. The set limits
        // the message to one per instance, and the name is printed before the close because SDL
        // owns that string.
        if (!SDL_GameControllerGetAttached(controller)) {
            if (detached_reported.insert(instance_id).second) {
                std::fprintf(stderr, "[pads] \"%s\" (instance %d) is listed but SDL has it removed: left alone\n",
                             sdl_name != nullptr ? sdl_name : "controller", instance_id);
            }
            SDL_GameControllerClose(controller);
            continue;
        }
        Pad pad;
        pad.controller = controller;
        pad.instance_id = instance_id;
        pad.key = pad_key(SDL_GameControllerGetSerial(controller), SDL_GameControllerGetVendor(controller),
                          SDL_GameControllerGetProduct(controller), sdl_name);
        pad.name = sdl_name != nullptr ? sdl_name : "controller";
        log_mapping_once(pad);
        // The port is settled on the local pad first, so the entry is complete when it joins the
        // list.
        assign(pad);
        pads.push_back(std::move(pad));
    }
}

void assign_portless() {
    for (Pad& pad : pads) {
        // Without the free-port test, a fifth pad would be logged as connected again on each scan.
        if (pad.port == -1 && any_port_free())
            assign(pad);
    }
}

void restore_leds(uint32_t scan_time) {
    for (Pad& pad : pads) {
        // 0 means no restore is pending. A pad without a port keeps its pending time until it has
        // one.
        if (pad.led_restore_at == 0 || !tick_reached(pad.led_restore_at, scan_time) || pad.port < 0)
            continue;
        pad.led_restore_at = 0;
        set_port_led(pad);
    }
}

} // namespace

// The caller holds pads_mutex, which also guards last_port. The port must not be negative, because
// assign uses the remembered value as an index.
void remember_port(const Pad& pad) { last_port[pad.key] = pad.port; }

void scan_ports() {
    const uint32_t scan_time = SDL_GetTicks();
    {
        std::lock_guard lock(pads_mutex);
        drop_disconnected();
        open_new_controllers();
        assign_portless();
        reconcile_ports();
    }
    std::lock_guard lock(pads_mutex);
    restore_leds(scan_time);
}

} // namespace quarn::ports
