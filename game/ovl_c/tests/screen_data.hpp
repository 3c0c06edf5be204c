// The tournament screens' data image planted in crafted RAM beside the
// bracket data: the formats (each printing its text after the lead code and
// colour), the places of the rows, the pop-up box, the hub's items and the
// ready games, the name grid ('A' + cell up to 'Z', then '0' to '3';
// cells 30 and 31 delete and end), the count digits, and the set-up's
// state 0. And the input of one port as the screens read it.
#pragma once

#include "tournament_data.hpp"

#include "main_console.hpp"

#include <cstdint>
#include <map>
#include <vector>

namespace tournament_test {

inline constexpr uint32_t port = 1;
inline constexpr uint32_t arguments = 0x806EB000;

// Where the test's texts and places sit.
inline constexpr float row_x = 256.0f;
inline float row_y(uint32_t row) { return 250.0f - 30.0f * static_cast<float>(row); }
inline float item_y(uint32_t item) { return 200.0f - 30.0f * static_cast<float>(item); }
inline float ready_y(uint32_t game, uint32_t side) {
    return 200.0f - 40.0f * static_cast<float>(game) - 18.0f * static_cast<float>(side);
}
inline constexpr uint32_t name_grid_images = 0x0A000110; // cell c's cursor shows picture 0x0A000110 + c

void plant_screen_data(main_test::MainConsole& console);

// One port's input, one event a tick: a held direction (the name entry
// reads held directions), a pressed direction or a pressed button; each
// lasts its tick and is let go the next.
struct Input {
    enum Kind { held, direction, button } kind;
    uint32_t value;
};
inline constexpr uint32_t confirm = 1;
inline constexpr uint32_t back = 2;
inline constexpr uint32_t up = 1;
inline constexpr uint32_t down = 2;
inline constexpr uint32_t left = 4;
inline constexpr uint32_t right = 8;

// Events spaced so that every screen has settled (a flash has ended, the
// next screen is up) before the next one comes.
class Script {
public:
    Script& operator()(Input::Kind kind, uint32_t value, uint32_t times = 1);
    // The held and pressed words of the tick.
    std::pair<uint32_t, uint32_t> at(uint32_t tick) const;
    uint32_t end() const { return next_; }

private:
    std::map<uint32_t, Input> events_;
    uint32_t next_ = 10;
};

} // namespace tournament_test
