// The play panel's scene in crafted console RAM: the edited play built a
// figure at a time, the overlay's picture tables planted with known
// pictures, and the panel's segments, action boxes and draw hooks read back.
#pragma once

#include "main_console.hpp"
#include "menu_scene.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace play_editor_test {

// The edited play from nothing: no roles, no lead, no leads counted, no
// figure edited, no point under edit and the panel's lists empty.
class PlayBuilder {
public:
    explicit PlayBuilder(uint8_t* rdram);
    PlayBuilder& start(uint32_t figure, uint8_t x, uint8_t y) { return point(figure, 0, x, y, 0); }
    PlayBuilder& point(uint32_t figure, uint32_t point, uint8_t x, uint8_t y, uint16_t flags);
    PlayBuilder& role(uint32_t figure, uint8_t role);
    PlayBuilder& lead(uint32_t figure);
    PlayBuilder& leads(uint32_t count);
    PlayBuilder& state(uint32_t figure, uint32_t state);

private:
    uint8_t* rdram_;
};

// The front-end overlay loaded, the panel's canvases made and the figure
// pictures planted: what every play editor screen test starts from.
void start_play_editor(main_test::MainConsole& console);

// The sign-in's grids: the name's cells 0-25 the letters, 26-29 the digits
// 0-3, 30 delete ('<'), 31 end ('>'); the PIN's cells 0-8 the digits 1-9, 9
// the digit 0, 10 '#', 11 delete ('<'); each cell's picture one of the
// screens' planted ones; the entry lines of dashes; the user at `port`.
void plant_user_entries(main_test::MainConsole& console, uint32_t port);

// Menu items from `strings` on: each label, the label table (+0x100), each
// item's help of one line, its label (+0x120), and the help table (+0x180);
// the items 30 units apart down from (400, 300). Menu record `menu` shows
// them, every item enabled, the cursor on the first.
void plant_menu(main_test::MainConsole& console, uint32_t menu, uint32_t strings,
                const std::vector<std::string>& labels);

// The game's plays as the playbook shows them: "OFF n" for the 45 offense
// plays and "DEF n" for the 18 defense plays, each with the diagram
// `play_diagram` gives.
void plant_play_names(main_test::MainConsole& console);
std::string play_name(uint32_t side, uint32_t play);
// Offense play n's diagram is picture n % 40; a defense play's is picture
// 40 + n, none for every third (n % 3 == 2).
uint32_t play_diagram(uint32_t side, uint32_t play);

// Bytes that differ from place to place, from a seed.
std::vector<uint8_t> byte_pattern(size_t size, uint8_t seed);
// A user record of the play editor: the ten bytes of its key (name and PIN),
// then its plays and playbook as a pattern from the seed.
std::vector<uint8_t> user_record(const std::string& key, uint8_t seed);

// The cartridge (the pictures' files) with the front end's image as
// planted, so that the overlay comes back after a match or a reload with
// the data the test gave it.
std::vector<uint8_t> front_end_rom(uint8_t* rdram);

// The marker tables, the point pictures of kinds 0, 3, 9 and 10 and the
// action shapes, each picture one of the screens' planted ones.
void plant_figure_pictures(main_test::MainConsole& console);
// Picture `which` (0 normal, 1 blink, 2 dimmed) of a marker entry: the
// figures after the leads by mode and place, those of role 2 by figure
// 0-2, and the points by kind.
uint32_t marker_picture(uint32_t mode, uint32_t place, uint32_t which);
uint32_t role_two_picture(uint32_t mode, uint32_t figure, uint32_t which);
uint32_t point_picture(uint32_t kind, uint32_t which);
uint32_t action_shape(uint32_t kind);

// The picture a sprite shows now, whether it was made with it or given it
// later.
uint32_t shown_picture(uint8_t* rdram, const menu_test::Sprite& sprite);

struct Segment {
    uint32_t from_x, from_y, to_x, to_y;
    float z;
    uint32_t colour;
    bool operator==(const Segment&) const = default;
};
struct Box {
    uint32_t shape, figure, colour;
    bool operator==(const Box&) const = default;
};
uint32_t segment_address(uint32_t index);
uint32_t box_address(uint32_t index);
std::vector<Segment> segments(uint8_t* rdram);
std::vector<Box> boxes(uint8_t* rdram);
// The arguments of the draw hooks that call `function`, ascending.
std::vector<uint32_t> hooks_of(uint8_t* rdram, uint32_t function);
// The panel's pictures and draw hooks gone and its lists empty.
void clear_panel(main_test::MainConsole& console);

// The newly pressed word for a scripted tick: the port's byte the buttons
// given for the tick, none at other ticks, every other port's none.
void press_for_tick(uint8_t* rdram, const std::map<uint32_t, uint32_t>& presses, uint32_t tick, uint32_t port);

// Scripted input for a session of screens: each step's press (and held
// directions) given for one tick once its screen is ready and has been for
// `settle` ticks more, nothing the tick after. `tick` belongs in the test's
// each_tick.
struct Step {
    std::function<bool()> ready;
    uint32_t pressed;
    uint32_t held = 0;
    uint32_t settle = 0;
};
class Script {
public:
    Script(uint8_t* rdram, uint32_t port, std::vector<Step> steps)
        : rdram_(rdram), port_(port), steps_(std::move(steps)) {}
    void tick();
    size_t taken() const { return next_; }
    size_t steps() const { return steps_.size(); }

private:
    uint8_t* rdram_;
    uint32_t port_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool pressing_ = false;
    uint32_t ready_for_ = 0;
};

// Runs of equal values in a sequence, each with its length.
std::vector<std::pair<uint32_t, uint32_t>> runs_of(const std::vector<uint32_t>& values);
// A blink seen tick by tick: between the first and the last run (which the
// watch may cut), the normal value 4 ticks and the blink value 2, in turn.
void expect_blinks(const std::vector<uint32_t>& values, uint32_t normal, uint32_t blink);

} // namespace play_editor_test
