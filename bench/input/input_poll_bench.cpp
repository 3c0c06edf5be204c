// One controller read of the game: a fresh snapshot, then the console
// controller state of four players, each on a virtual controller of its own
// and a keyboard profile.
#include <dideveinput/input_events.hpp>
#include <dideveinput/input_state.hpp>
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <SDL2/SDL.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Attaches four virtual SDL controllers, assigns one to each player by a simulated button press,
// gives each player a keyboard profile too, and times the polling. All of that set-up comes before
// the loop, and its order matters: SDL first, then bindings, pads, assignment and profiles. Each
// iteration takes one snapshot and reads all four players from it.
constexpr int player_count = 4;

// Returns the instance ids in player order, so index 2 is the third player's pad.
std::vector<int> attach_pads() {
    std::vector<int> instance_ids;
    for (int pad = 0; pad < player_count; ++pad) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // A different vendor id for each pad, 0x1000 to 0x1003, keeps them apart as devices.
        desc.vendor_id = static_cast<Uint16>(0x1000 + pad);
        desc.product_id = 0x0001;
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        // Attaching yields a device index, while controller events and later lookups go by
        // instance id.
        instance_ids.push_back(SDL_JoystickGetDeviceInstanceID(device));
    }
    dideveinput::handle_events();
    return instance_ids;
}

void BM_PollFourPlayers(benchmark::State& state) {
    // Set before SDL_Init, which reads them when it picks its drivers; the dummy ones need no
    // display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    dideveinput::players::set_single_player_mode(false);
    dideveinput::profiles::initialize_input_bindings();
    const std::vector<int> pads = attach_pads();

    dideveinput::playerassignment::start();
    for (const int id : pads) {
        // Handed straight to the assignment code, not through SDL's queue; it has to come between
        // start and commit.
        SDL_Event press{};
        press.type = SDL_CONTROLLERBUTTONDOWN;
        press.cbutton.which = id;
        dideveinput::playerassignment::process_sdl_event(press);
    }
    dideveinput::playerassignment::commit_player_assignment();
    for (int player = 0; player < player_count; ++player) {
        const int keyboard = dideveinput::profiles::get_or_create_mp_keyboard_profile_index(player);
        for (size_t input = 0; input < dideveinput::num_game_inputs; ++input) {
            dideveinput::profiles::reset_input_binding(keyboard, dideveinput::InputDevice::Keyboard,
                                                       static_cast<dideveinput::GameInput>(input));
        }
        dideveinput::profiles::set_input_profile_for_player(player, keyboard, dideveinput::InputDevice::Keyboard);
        // Deflections of 0, 8000, 16000 and 24000 give each player another value and stay within
        // 16 bits.
        SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(pads[static_cast<size_t>(player)]),
                                   SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(8000 * player));
    }
    // SDL passes on a virtual axis value only at an update, so without this the loop could start
    // on the old positions.
    SDL_JoystickUpdate();

    for (auto _ : state) {
        dideveinput::poll_inputs();
        for (int player = 0; player < player_count; ++player) {
            uint16_t buttons = 0;
            float x = 0.0f;
            float y = 0.0f;
            dideveinput::profiles::get_n64_input(player, &buttons, &x, &y);
            // Marks the results as used, so that the reads can't be optimised away.
            benchmark::DoNotOptimize(buttons);
            benchmark::DoNotOptimize(x);
            benchmark::DoNotOptimize(y);
        }
    }
    SDL_Quit();
}
BENCHMARK(BM_PollFourPlayers);

} // namespace

BENCHMARK_MAIN();
