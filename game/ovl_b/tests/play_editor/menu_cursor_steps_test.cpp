// The play editor's menu cursor steps: one item up or down with wrapping,
// disabled items passed over with a cue for every level of the skip, the
// buttons' pictures following the cursor, and a menu with every item
// disabled that stops instead of stepping for ever.
#include "dropdown_scene.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using dideve::memory::word;

constexpr uint32_t normal = 0x0A0000D0;
constexpr uint32_t highlighted = 0x0A0000D1;
constexpr uint32_t menu = 2;
// A record starts with the item count and the cursor, followed by one disabled word for each item
// from offset 8 on.
constexpr uint32_t record = 0x8032F1A0 + 60 * menu;
constexpr uint32_t buttons = 0x8033BAC8;

// Each case builds a fresh menu with `set_menu`, runs one routine, then reads the result back
// through `cursor`, `lit` and the cues.
class MenuCursorSteps : public testing::Test {
protected:
    MenuCursorSteps() : scene({{normal, 16, 8}, {highlighted, 16, 8}}) {}

    uint8_t* rdram() { return scene.rdram(); }
    // A menu of `count` items, the cursor on `cursor`, each button showing
    // its normal picture.
    void set_menu(uint32_t count, uint32_t cursor, const std::vector<uint32_t>& disabled) {
        // The step routines take no arguments and find their menu through this word, so it has to
        // name the record filled here.
        word(rdram(), 0x802EA414) = menu;
        word(rdram(), record) = count;
        word(rdram(), record + 4) = cursor;
        for (uint32_t item = 0; item < count; ++item) {
            word(rdram(), record + 8 + 4 * item) = 0;
            // The MIPS calling convention passes the first four arguments in registers and the
            // fifth on the stack at 0x10, so this word must be in place before the call below.
            word(rdram(), boot_test::test_stack_top + 0x10) = 0x77;
            const float x = 50.0f * static_cast<float>(item);
            // The floats travel in integer registers, as the first argument is an integer;
            // `bit_cast` keeps their bit patterns where a plain conversion would pass 50.0 as the
            // integer 50.
            word(rdram(), buttons + 4 * item) = scene.console.call_on_console_thread(
                func_8027785C,
                {normal, std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(100.0f), std::bit_cast<uint32_t>(2.0f)});
        }
        // Done after the loop, which sets the disabled word of each item to 0.
        for (uint32_t item : disabled)
            word(rdram(), record + 8 + 4 * item) = 1;
        // Reading the cues also empties the list, so the count taken later covers the step alone.
        scene.cues();
    }
    uint32_t cursor() { return word(rdram(), record + 4); }
    // The items whose buttons show the highlighted picture.
    std::vector<uint32_t> lit(uint32_t count) {
        std::vector<uint32_t> items;
        for (uint32_t item = 0; item < count; ++item) {
            const uint32_t button = word(rdram(), buttons + 4 * item);
            if (word(rdram(), button + main_segment::sprite::source_id) == highlighted)
                items.push_back(item);
        }
        return items;
    }

    dropdown_test::DropDownConsole scene;
};

TEST_F(MenuCursorSteps, StepsWrapAndPassOverDisabledItems) {
    struct Case {
        const char* name;
        uint32_t count;
        uint32_t from;
        std::vector<uint32_t> disabled;
        bool up;
        uint32_t to;
        size_t cues;
    };
    // There is one cue for each item stepped onto, disabled ones included: down from 3 with 4 and
    // 0 disabled goes 3, 4, 0, 1 and gives three. With everything disabled the cursor moves from 1
    // to 0 and rests there, on a disabled item, after one cue.
    const Case cases[] = {
        {"up one", 5, 2, {}, true, 1, 1},
        {"down one", 5, 2, {}, false, 3, 1},
        {"up from the first wraps to the last", 3, 0, {}, true, 2, 1},
        {"down from the last wraps to the first", 3, 2, {}, false, 0, 1},
        {"up past a disabled last item", 5, 0, {4}, true, 3, 2},
        {"down past the end and a disabled first item", 5, 3, {4, 0}, false, 1, 3},
        {"every item disabled: one step and no further", 3, 1, {0, 1, 2}, true, 0, 1},
    };
    for (const Case& test : cases) {
        set_menu(test.count, test.from, test.disabled);
        scene.console.call_on_console_thread(test.up ? ovl_b_func_8030408C : ovl_b_func_80304160);
        EXPECT_EQ(cursor(), test.to) << test.name;
        // `set_menu` leaves every button normal, so the lit one was lit by the step, and the items
        // passed over must have been unlit again.
        EXPECT_EQ(lit(test.count), std::vector<uint32_t>{test.to}) << test.name << ": only the cursor's button";
        const std::vector<dropdown_test::Cue> cues = scene.cues();
        EXPECT_EQ(cues.size(), test.cues) << test.name;
        for (const dropdown_test::Cue& cue : cues) {
            EXPECT_EQ(cue.bank, dropdown_test::Bank::menu);
            EXPECT_EQ(cue.cue, 0x56u);
        }
    }
}

TEST_F(MenuCursorSteps, TheCursorsButtonIsLitAndUnlit) {
    // The cursor is on item 2 but its button still shows the normal picture, so the first call has
    // something to change.
    set_menu(4, 2, {});
    scene.console.call_on_console_thread(ovl_b_func_80306834);
    EXPECT_EQ(lit(4), std::vector<uint32_t>{2});
    scene.console.call_on_console_thread(ovl_b_func_80306888);
    EXPECT_TRUE(lit(4).empty());
    // An empty `lit` only says that no button is highlighted; this checks that item 2's button,
    // the third pointer, went back to the normal picture and not to some other one.
    EXPECT_EQ(word(rdram(), word(rdram(), buttons + 8) + main_segment::sprite::source_id), normal);
}

} // namespace
