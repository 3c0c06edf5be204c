/*
 * Plants crafted tables, play records and menus in console memory for the play editor's tests, and
 * reads back the pictures, path segments, boxes and hooks found there. Values are planted by
 * formula, and the tests can call the same picture and name functions to get what they should see.
 * PlayBuilder fills the edit buffer in chained calls on top of a cleared state. Script feeds
 * button presses tick by tick once each step's condition has held long enough. The remaining
 * functions turn recorded values into runs and check their blinking.
 */
#include "play_editor_scene.hpp"
#include "screen_fixture.hpp"

#include <dideve/rom.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace play_editor_test {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using namespace ovl_b;

namespace {

constexpr uint32_t other_markers = 0x8032F7F8;
constexpr uint32_t role_two_markers = 0x8032F8A0;
constexpr uint32_t point_pictures = 0x8032F738;
constexpr uint32_t action_shapes = 0x8032FC44;
constexpr uint32_t shapes = 0x806E0600;
constexpr uint32_t planted_point_kinds[] = {0, 3, 9, 10};

// Packs the planted kinds 0, 3, 9 and 10 into slots 0 to 3, so that their pictures can be numbered
// without gaps. A kind outside the list gets 4, one past the last slot.
uint32_t point_slot(uint32_t kind) {
    return static_cast<uint32_t>(std::find(std::begin(planted_point_kinds), std::end(planted_point_kinds), kind) -
                                 std::begin(planted_point_kinds));
}

} // namespace

// Starts from a known state, so nothing is left over from an earlier play. Besides the record
// itself this resets words kept outside it: the marker states, the lead count, the edited point
// and the counts of segments and boxes. Create it before any other planting of these values, as it
// overwrites them.
PlayBuilder::PlayBuilder(uint8_t* rdram) : rdram_(rdram) {
    for (uint32_t i = 0; i < play_record::size; ++i)
        byte(rdram, play_edit_buffer + i) = 0;
    // The record was just zeroed, but 0 is also figure 0's index, so the field has to start at
    // 0xFF to name no figure until lead() is called.
    byte(rdram, play_edit_buffer + play_record::lead_figure) = 0xFF;
    for (uint32_t figure = 0; figure < play_record::figures; ++figure)
        word(rdram, path_marker_state + 4 * figure) = 0;
    word(rdram, play_lead_count) = 0;
    word(rdram, edited_point) = 0xFF;
    word(rdram, path_segment_count) = 0;
    word(rdram, action_box_count) = 0;
}

// Writes only this point's position and flags; the other points keep what they had, which is zero
// after the constructor.
PlayBuilder& PlayBuilder::point(uint32_t figure, uint32_t point, uint8_t x, uint8_t y, uint16_t flags) {
    const uint32_t at = figure_path(play_edit_buffer, figure) + player_path::point_size * point;
    byte(rdram_, at + player_path::x) = x;
    byte(rdram_, at + player_path::y) = y;
    half(rdram_, at + player_path::point_flags) = flags;
    return *this;
}
PlayBuilder& PlayBuilder::role(uint32_t figure, uint8_t role) {
    byte(rdram_, play_edit_buffer + play_record::roles + figure) = role;
    return *this;
}
PlayBuilder& PlayBuilder::lead(uint32_t figure) {
    byte(rdram_, play_edit_buffer + play_record::lead_figure) = static_cast<uint8_t>(figure);
    return *this;
}
// Sets the count word only. It is separate from lead(), which writes the record, so a test that
// needs both must call both.
PlayBuilder& PlayBuilder::leads(uint32_t count) {
    word(rdram_, play_lead_count) = count;
    return *this;
}
PlayBuilder& PlayBuilder::state(uint32_t figure, uint32_t state) {
    word(rdram_, path_marker_state + 4 * figure) = state;
    return *this;
}

// Seven places of three pictures make 21 for each mode, so the two modes use numbers 0 to 41. Mode
// 1, place 2, which 1 gives 21 + 6 + 1 = 28.
uint32_t marker_picture(uint32_t mode, uint32_t place, uint32_t which) {
    return screen_test::picture(21 * mode + 3 * place + which);
}
// Goes on after marker_picture's numbers: nine for each mode, 42 to 59, so a role two marker is
// never numbered like another marker.
uint32_t role_two_picture(uint32_t mode, uint32_t figure, uint32_t which) {
    return screen_test::picture(42 + 9 * mode + 3 * figure + which);
}
// The first four of the twelve point pictures take numbers 60 to 63, the other eight come from the
// start of screen_pictures. Kind 9 with which 1 is slot 2, so n is 7 and the picture is
// screen_pictures[3].
uint32_t point_picture(uint32_t kind, uint32_t which) {
    const uint32_t n = 3 * point_slot(kind) + which;
    return n < 4 ? screen_test::picture(60 + n) : screen_test::screen_pictures[n - 4];
}
uint32_t action_shape(uint32_t kind) { return shapes + 32 * kind; }

// The byte strides mirror the picture formulas: 12 for a set of three words, 84 for a mode of
// seven places and 36 for a mode of three figures. A change to one must be made in the other.
void plant_figure_pictures(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    for (uint32_t which = 0; which < 3; ++which) {
        for (uint32_t mode = 0; mode < 2; ++mode) {
            for (uint32_t place = 0; place < 7; ++place)
                word(rdram, other_markers + 84 * mode + 12 * place + 4 * which) = marker_picture(mode, place, which);
            for (uint32_t figure = 0; figure < 3; ++figure)
                word(rdram, role_two_markers + 36 * mode + 12 * figure + 4 * which) =
                    role_two_picture(mode, figure, which);
        }
        for (uint32_t kind : planted_point_kinds)
            word(rdram, point_pictures + 12 * kind + 4 * which) = point_picture(kind, which);
    }
    // Entry 0 of the table is left as it was; only kinds 1 to 11 get a shape address.
    for (uint32_t kind = 1; kind <= 11; ++kind)
        word(rdram, action_shapes + 4 * kind) = action_shape(kind);
}

// The picture tables lie inside the overlay's address range, so they are planted after the overlay
// is loaded.
void start_play_editor(main_test::MainConsole& console) {
    console.load_overlay(main_test::Overlay::front_end);
    console.call_on_console_thread(func_80250200);
    plant_figure_pictures(console);
}

// The strings give the character of each cell and the tables its picture, so both must have the
// same length: 32 cells for the name and 12 for the PIN. The pictures are numbered 0 to 31 and 32
// to 43, which keeps the two grids apart.
void plant_user_entries(main_test::MainConsole& console, uint32_t port) {
    const std::string name_cells = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123<>";
    const std::string pin_cells = "1234567890#<";
    console.ram().write_bytes(0x8032F6DC, std::vector<uint8_t>(name_cells.begin(), name_cells.end()));
    console.ram().write_bytes(0x8032F72C, std::vector<uint8_t>(pin_cells.begin(), pin_cells.end()));
    for (uint32_t cell = 0; cell < 32; ++cell)
        console.ram().write_word(0x8032F65C + 4 * cell, screen_test::picture(cell));
    for (uint32_t cell = 0; cell < 12; ++cell)
        console.ram().write_word(0x8032F6FC + 4 * cell, screen_test::picture(32 + cell));
    console.ram().write_string(0x8033B158, "------");
    console.ram().write_string(0x8033B194, "----");
    console.ram().write_string(single_item_format, "\x1b%dc\x1b%dc%s");
    console.ram().write_word(user_port, port);
    console.ram().write_word(sign_in_cancelled, 0);
}

// Lays everything out from `strings`: label texts 0x20 bytes apart, the label list at 0x100, a
// zero-ended help list for each item at 0x120 and the list of those at 0x180. That leaves room for
// eight items with labels of at most 31 characters. Each item's help is its own label.
void plant_menu(main_test::MainConsole& console, uint32_t menu, uint32_t strings,
                const std::vector<std::string>& labels) {
    uint8_t* rdram = console.rdram();
    for (uint32_t item = 0; item < labels.size(); ++item) {
        console.ram().write_string(strings + 0x20 * item, labels[item]);
        word(rdram, strings + 0x100 + 4 * item) = strings + 0x20 * item;
        word(rdram, strings + 0x120 + 8 * item) = strings + 0x20 * item;
        word(rdram, strings + 0x120 + 8 * item + 4) = 0;
        word(rdram, strings + 0x180 + 4 * item) = strings + 0x120 + 8 * item;
        game_code::write_float(rdram, menu_item_positions + 8 * item, 400.0f);
        // Items stand 30 apart going down: item 0 at 300, item 2 at 240.
        game_code::write_float(rdram, menu_item_positions + 8 * item + 4, 300.0f - 30.0f * static_cast<float>(item));
    }
    const uint32_t record = current_menu_record(menu);
    word(rdram, record + menu_record::count) = static_cast<uint32_t>(labels.size());
    word(rdram, record + menu_record::cursor) = 0;
    // Clears the flag of every possible item, not just the planted ones, so a longer menu planted
    // earlier leaves nothing disabled.
    for (uint32_t item = 0; item < menu_record::most_items; ++item)
        word(rdram, record + menu_record::disabled + 4 * item) = 0;
    word(rdram, record + menu_record::labels) = strings + 0x100;
    word(rdram, record + menu_record::help) = strings + 0x180;
}

std::string play_name(uint32_t side, uint32_t play) { return (side != 0 ? "DEF " : "OFF ") + std::to_string(play); }

// Side 0 has more plays than the 40 pictures set aside for it, so play 41 shows the same one as
// play 1. On side 1 plays 2, 5, 8 and so on have a zero entry instead of a picture.
uint32_t play_diagram(uint32_t side, uint32_t play) {
    if (side == 0)
        return screen_test::picture(play % 40);
    return play % 3 == 2 ? 0 : screen_test::picture(40 + play);
}

// The four tables adjoin: 45 words from 0x80283FA8 end at 0x8028405C, where side 1's 18 names
// begin. Raising a count would write into the next table.
void plant_play_names(main_test::MainConsole& console) {
    constexpr uint32_t names = 0x806E8000;
    constexpr uint32_t play_counts[2] = {45, 18};
    constexpr uint32_t name_tables[2] = {0x80283FA8, 0x8028405C};
    constexpr uint32_t diagram_tables[2] = {0x802840A4, 0x80284158};
    for (uint32_t side = 0; side < 2; ++side) {
        for (uint32_t play = 0; play < play_counts[side]; ++play) {
            const uint32_t name = names + 0x400 * side + 16 * play;
            console.ram().write_string(name, play_name(side, play));
            console.ram().write_word(name_tables[side] + 4 * play, name);
            console.ram().write_word(diagram_tables[side] + 4 * play, play_diagram(side, play));
        }
    }
}

std::vector<uint8_t> byte_pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    // The term i / 253 breaks the repeat after 256 bytes, so data displaced by that much doesn't
    // compare equal. With seed 0, byte 0 is 0 and byte 256 is 1280 + 1, cut to 1.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(seed + 5 * i + i / 253);
    return bytes;
}

// The key goes in as given, without padding or an end byte, so its length decides where the 4974
// patterned bytes start.
std::vector<uint8_t> user_record(const std::string& key, uint8_t seed) {
    constexpr size_t plays_and_playbook = 0x1344 + 42;
    std::vector<uint8_t> record(key.begin(), key.end());
    const std::vector<uint8_t> rest = byte_pattern(plays_and_playbook, seed);
    record.insert(record.end(), rest.begin(), rest.end());
    return record;
}

std::vector<uint8_t> front_end_rom(uint8_t* rdram) {
    const auto cartridge = dideve::get_rom();
    std::vector<uint8_t> rom(cartridge.begin(), cartridge.end());
    // The overlay's code and data, up to its BSS.
    const uint32_t image_size = 0x8033B5B0 - 0x802EFE70;
    // Grows the copy only when it is too short for the image; a longer ROM keeps its size and its
    // other bytes.
    rom.resize(std::max<size_t>(rom.size(), 0xDE350 + image_size));
    for (uint32_t i = 0; i < image_size; ++i)
        rom[0xDE350 + i] = dideve::memory::byte(rdram, 0x802EFE70 + i);
    return rom;
}

uint32_t shown_picture(uint8_t* rdram, const menu_test::Sprite& sprite) {
    // A sprite made from an image id keeps its file number plus one; one
    // given a picture later keeps the whole id.
    const uint32_t source = word(rdram, sprite.record + main_segment::sprite::source_id);
    // Picture 0x0A000005 kept as 6 becomes 6 + 0x09FFFFFF, the full id again, so both kinds of
    // sprite compare with the same value.
    return source >= 0x0A000000 ? source : source + 0x09FFFFFF;
}

uint32_t segment_address(uint32_t index) { return path_segments + path_segment::size * index; }
uint32_t box_address(uint32_t index) { return action_boxes + action_box::size * index; }

std::vector<Segment> segments(uint8_t* rdram) {
    std::vector<Segment> found;
    // The count is capped at the capacity, so a count beyond it can't make the loop read past the
    // array.
    for (uint32_t i = 0; i < std::min(word(rdram, path_segment_count), panel_drawing_capacity); ++i) {
        const uint32_t at = segment_address(i);
        found.push_back({word(rdram, at + path_segment::from_x), word(rdram, at + path_segment::from_y),
                         word(rdram, at + path_segment::to_x), word(rdram, at + path_segment::to_y),
                         single(rdram, at + path_segment::depth), word(rdram, at + path_segment::colour)});
    }
    return found;
}

std::vector<Box> boxes(uint8_t* rdram) {
    std::vector<Box> found;
    for (uint32_t i = 0; i < std::min(word(rdram, action_box_count), action_box_capacity); ++i) {
        const uint32_t at = box_address(i);
        found.push_back({word(rdram, at + action_box::shape), word(rdram, at + action_box::figure),
                         word(rdram, at + action_box::colour)});
    }
    return found;
}

// Walks the linked list until a zero link and sorts the arguments, so the result doesn't depend on
// the order of the hooks. A function hooked twice is listed twice.
std::vector<uint32_t> hooks_of(uint8_t* rdram, uint32_t function) {
    std::vector<uint32_t> found;
    for (uint32_t at = word(rdram, main_segment::draw_hooks); at != 0;
         at = word(rdram, at + main_segment::draw_hook::next))
        if (word(rdram, at + main_segment::draw_hook::function) == function)
            found.push_back(word(rdram, at + main_segment::draw_hook::argument));
    std::sort(found.begin(), found.end());
    return found;
}

void clear_panel(main_test::MainConsole& console) {
    console.call_on_console_thread(func_80278088, {panel_owner, 0xFFFFFFFF});
    console.call_on_console_thread(func_8027B0DC, {panel_owner, 0xFFFFFFFF});
    // Zeroing the counts is enough for segments() and boxes() to return nothing; the old entries
    // stay in memory.
    word(console.rdram(), path_segment_count) = 0;
    word(console.rdram(), action_box_count) = 0;
}

// Replaces the whole word, so the other ports read as unpressed, and a tick without an entry
// clears the last press. A press of 0x10 on port 1 is stored as 0x1000.
void press_for_tick(uint8_t* rdram, const std::map<uint32_t, uint32_t>& presses, uint32_t tick, uint32_t port) {
    const auto found = presses.find(tick);
    word(rdram, main_segment::player_presses) = found == presses.end() ? 0 : found->second << (8 * port);
}

// Call once a tick. Each call first releases everything, then may press the next step, so a press
// lasts one tick. The tick after it is spent on the release alone, without asking the next step
// whether it is ready. Once the steps run out the buttons stay released.
void Script::tick() {
    word(rdram_, main_segment::player_presses) = 0;
    word(rdram_, main_segment::player_current) = 0xFFFFFFFF;
    if (pressing_) {
        pressing_ = false;
        return;
    }
    if (next_ >= steps_.size())
        return;
    // Counts ready ticks in a row and starts over when the condition fails. With a settle of 2 the
    // press comes on the third such tick, with 0 on the first.
    ready_for_ = steps_[next_].ready() ? ready_for_ + 1 : 0;
    if (ready_for_ <= steps_[next_].settle)
        return;
    ready_for_ = 0;
    word(rdram_, main_segment::player_presses) = steps_[next_].pressed << (8 * port_);
    // Held buttons are zero bits here, the reverse of the presses: 0x10 held on port 1 gives
    // 0xFFFFEFFF.
    word(rdram_, main_segment::player_current) = ~(steps_[next_].held << (8 * port_));
    pressing_ = true;
    ++next_;
}

// Folds equal neighbours into pairs of value and length: 5, 5, 7 becomes {5, 2}, {7, 1}. A new run
// starts at 0 because the line after counts its first value too.
std::vector<std::pair<uint32_t, uint32_t>> runs_of(const std::vector<uint32_t>& values) {
    std::vector<std::pair<uint32_t, uint32_t>> runs;
    for (uint32_t value : values) {
        if (runs.empty() || runs.back().first != value)
            runs.push_back({value, 0});
        ++runs.back().second;
    }
    return runs;
}

void expect_blinks(const std::vector<uint32_t>& values, uint32_t normal, uint32_t blink) {
    const std::vector<std::pair<uint32_t, uint32_t>> runs = runs_of(values);
    ASSERT_GE(runs.size(), 5u) << "it blinks";
    // The first and last runs may be cut short by where the recording starts and stops, so only
    // the runs between them are measured. Lengths of 3, 2, 4, 2, 1 pass when the first run shows
    // the normal value.
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        const auto [value, length] = runs[i];
        if (value == normal)
            EXPECT_EQ(length, 4u) << "run " << i;
        else if (value == blink)
            EXPECT_EQ(length, 2u) << "run " << i;
        else
            ADD_FAILURE() << "run " << i << " shows " << std::hex << value;
    }
}

} // namespace play_editor_test
