/*
 * Maps function keys and one controller button to screenshots, clips, bug reports and savestate
 * actions. Events go to the replay first, and only those it doesn't take reach handle_key.
 */
#include <quarn/capture.hpp>

#include <SDL.h>

#include <cstdio>

namespace {

// One slot back, as an 8-bit step.
constexpr uint8_t slot_back = 255;

void handle_key(const SDL_KeyboardEvent& key, const quarn::DevNeighbours& neighbours, quarn::Monitor& monitor) {
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    switch (key.keysym.scancode) {
    case SDL_SCANCODE_F12:
        // The two-modifier case must come before the Shift case, which would otherwise take it as
        // a clip toggle. Ctrl alone still takes a screenshot.
        if (ctrl && shift) {
            std::fprintf(stderr, "[report] Ctrl+Shift+F12: capturing for a bug report\n");
            monitor.dump_now();
            neighbours.capture_report_pictures();
            neighbours.post_status("Bug report: saved to the dumps folder");
        } else if (shift) {
            neighbours.capture_clip_toggle();
        } else {
            neighbours.capture_screenshot();
        }
        break;
    case SDL_SCANCODE_F5:
        neighbours.savestate_request(1);
        break;
    case SDL_SCANCODE_F7:
        neighbours.savestate_request(2);
        break;
    case SDL_SCANCODE_F8:
        neighbours.redo_request();
        break;
    case SDL_SCANCODE_F6:
        // In 8-bit arithmetic adding 255 is the same as subtracting 1: 3 + 255 wraps to 2.
        neighbours.savestate_slot_step(shift ? slot_back : 1);
        break;
    default:
        break;
    }
}

} // namespace

// A held key acts once: its repeats are passed over.
void quarn::handle_capture_event(const SDL_Event& event, const DevNeighbours& neighbours, Monitor& monitor) {
    if (neighbours.replay_event(event)) {
        return;
    }
    // The type is tested first because SDL_Event is a union: its key fields mean something only
    // for a keyboard event.
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        handle_key(event.key, neighbours, monitor);
    } else if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_MISC1) {
        neighbours.capture_screenshot();
    }
}

void quarn::capture_event(const SDL_Event& event) { handle_capture_event(event, program_neighbours(), monitor()); }
