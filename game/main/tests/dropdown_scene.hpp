// What the drop-down and controller-screen tests share: the console with
// the menu fonts, the pictures and formats the screens use, three sound
// banks whose cues are recorded, and a drop-down started as the options
// strip starts it, driven by one player's switches.
#pragma once

#include "main_console.hpp"
#include "menu_scene.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace dropdown_test {

// The banks a cue can come from.
enum class Bank { menu, effects_preview, third_preview };

struct Cue {
    Bank bank;
    uint32_t cue;
    uint32_t volume; // as the sound layer scaled it
    bool operator==(const Cue&) const = default;
};
std::string describe(const Cue& cue);

inline constexpr uint32_t player = 1;
inline constexpr int32_t strip_x = 40;
inline constexpr int32_t strip_y = 300;
inline constexpr uint32_t box_tag = 0x5F56;
inline constexpr uint32_t row_owner = 0x686;

class DropDownConsole {
public:
    // Pictures beyond the drop-downs' own can be given, and the test's own
    // functions.
    explicit DropDownConsole(std::vector<menu_test::Picture> pictures = {},
                             std::vector<dideve_func_t*> test_functions = {});
    ~DropDownConsole();
    DropDownConsole(const DropDownConsole&) = delete;
    DropDownConsole& operator=(const DropDownConsole&) = delete;

    uint8_t* rdram() { return console.rdram(); }
    velmor_test::ConsoleView& ram() { return console.ram(); }

    // Starts the entry as the strip starts an option: {player, X, Y}.
    void start(main_test::Scheduler& scheduler, uint32_t entry);
    // Frames with this direction held and these buttons pressed in the
    // first; the direction stays held afterwards.
    void input(main_test::Scheduler& scheduler, uint32_t direction, uint32_t pressed = 0, uint32_t frames = 1);
    // The port whose switches input() sets.
    uint32_t input_port = player;
    bool running() { return ram().read_word(0x8028BD40) != 0; }
    // The cues played since the last call.
    std::vector<Cue> cues();
    // Strings are planted in a scratch area, each at its own address.
    uint32_t string(const std::string& text);

    main_test::MainConsole console;

private:
    uint32_t next_string_ = 0x806E0000;
};

} // namespace dropdown_test
