/*
 * Shows screens through the kit and checks the elements they are built into: which parts exist,
 * where the first focus lands, and how high or wide the parts are. Each test fills in a Screen,
 * shows it, which also lays out one frame, and reads the result through screen_parts. Every show
 * replaces the parts, so element pointers must be fetched again after it. The heights and widths
 * checked here are the kit's own layout numbers and have to change together with its styles.
 */
#include "kit_fixture.hpp"

namespace kit_test {
namespace {

using quarn::firstrun_ui::Action;
using quarn::firstrun_ui::Check;
using quarn::firstrun_ui::Screen;

// Labels count from 0 and the handlers are empty, so these buttons are for layout and focus, not
// for pressing. A count of 0 gives a screen without buttons.
std::vector<Action> actions(size_t count) {
    std::vector<Action> made;
    for (size_t i = 0; i < count; ++i)
        made.push_back({"Action " + std::to_string(i), {}});
    return made;
}

using KitLayout = Kit;

TEST_F(KitLayout, ShowingAnotherScreenReplacesEveryElement) {
    Screen first;
    first.title = "First";
    first.actions = actions(3);
    show(first);
    // The count is kept as a number because the elements behind it are gone after the second show.
    const size_t before = screen_parts().root->get_base()->children().size();
    Screen second;
    second.title = "Second";
    second.actions = actions(1);
    show(second);
    const doc::Element* context_root = screen_parts().root->get_base()->parent();
    ASSERT_NE(context_root, nullptr);
    EXPECT_EQ(context_root->children().size(), 1u) << "one root, the old one gone";
    // Three buttons and one button give the root equally many children, so a difference here would
    // mean that parts were left over or lost.
    EXPECT_EQ(screen_parts().root->get_base()->children().size(), before);
    EXPECT_EQ(text_of(screen_parts().title), "Second");
    EXPECT_EQ(screen_parts().actions.size(), 1u);
}

// One screen to build and the part that should get its first focus. The counts may be 0, which
// leaves that part out.
struct FocusCase {
    const char* name;
    size_t buttons;
    size_t keys;
    bool list;
    bool exit;
    int focus;
    // Which part gets the first focus: "action N", "key 0", "entry 0", "exit".
    std::string expected;
};

TEST_F(KitLayout, TheFirstFocusFollowsKeypadButtonsListAndExit) {
    // The order is keypad, buttons, list, Exit. The keypad wins only with focus 0; a higher focus
    // picks the button with that index, and an index past the last button gives the first one, as
    // with focus 5 of two buttons.
    const std::vector<FocusCase> cases = {
        {"a keypad with focus 0 takes its first key", 2, 3, false, true, 0, "key 0"},
        {"focus 2 of three buttons", 3, 0, false, true, 2, "action 2"},
        {"focus 5 of two buttons falls back to the first", 2, 0, false, true, 5, "action 0"},
        {"a keypad with focus 1 leaves it to the buttons", 2, 3, false, true, 1, "action 1"},
        {"no buttons: the first list entry", 0, 0, true, true, 0, "entry 0"},
        {"nothing else: the Exit button", 0, 0, false, true, 0, "exit"},
        {"nothing at all", 0, 0, false, false, 0, "none"},
    };
    for (const FocusCase& c : cases) {
        Screen screen;
        screen.actions = actions(c.buttons);
        screen.keypad = actions(c.keys);
        if (c.list)
            screen.list = {"one", "two"};
        if (c.exit)
            screen.on_exit = [] {};
        screen.focus = c.focus;
        show(screen);
        const auto& parts = screen_parts();
        // A case that expects "none" matches no branch below and keeps the null pointer, which is
        // then compared with first_focus.
        const dideveui::Element* expected = nullptr;
        // The prefix is seven characters long, so "action 2" leaves "2" and picks the third
        // button. A missing part makes at throw instead of reading past the end.
        if (c.expected.starts_with("action "))
            expected = parts.actions.at(std::stoul(c.expected.substr(7)));
        else if (c.expected == "key 0")
            expected = parts.keys.at(0);
        else if (c.expected == "entry 0")
            expected = parts.list_entries.at(0);
        else if (c.expected == "exit")
            expected = parts.exit;
        EXPECT_EQ(parts.first_focus, expected) << c.name;
    }
}

TEST_F(KitLayout, EachLineOfTheBodyIsAParagraphAndAnEmptyOneAGap) {
    Screen screen;
    // Splitting at each line break gives "One", "", "Three" and "", so the break at the end counts
    // as one more empty line.
    screen.body = "One\n\nThree\n";
    show(screen);
    const auto& lines = screen_parts().body_lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(text_of(lines[0]), "One");
    EXPECT_EQ(text_of(lines[1]), "");
    EXPECT_EQ(text_of(lines[2]), "Three");
    EXPECT_EQ(text_of(lines[3]), "");
    // An empty line is a gap of 6, not a full line of text.
    EXPECT_FLOAT_EQ(lines[1]->get_base()->absolute_border_box().height, 6);
    EXPECT_FLOAT_EQ(lines[3]->get_base()->absolute_border_box().height, 6);
}

TEST_F(KitLayout, AListEntryIsAsHighAsItsLines) {
    Screen screen;
    // Unlike in the body, a break at the end adds no line here: "one line\n" is one line, 22.5 +
    // 12 = 34.5 high. The first entry has three lines and is 79.5 high, and the empty text has
    // none, which leaves the padding of 12.
    screen.list = {"first\n\nthird", "", "one line\n"};
    show(screen);
    const auto& entries = screen_parts().list_entries;
    ASSERT_EQ(entries.size(), 3u);
    // 22.5 a line and 12 of padding; the empty middle line shows a space.
    EXPECT_FLOAT_EQ(entries[0]->get_base()->absolute_border_box().height, 22.5f * 3 + 12);
    EXPECT_EQ(text_of(entries[0]), "first third");
    EXPECT_FLOAT_EQ(entries[1]->get_base()->absolute_border_box().height, 12);
    EXPECT_FLOAT_EQ(entries[2]->get_base()->absolute_border_box().height, 22.5f + 12);
}

// A line longer than the list is wide, as a crash report's log lines are,
// wraps inside the list instead of running past its right edge, and its
// entry grows by the lines it wraps to.
TEST_F(KitLayout, AListLineWiderThanTheListWrapsInsideIt) {
    // Sixty words with spaces between them give the line many places to wrap.
    Screen screen;
    std::string long_line;
    for (int word = 0; word < 60; ++word)
        long_line += "report" + std::to_string(word) + " ";
    screen.list = {long_line, "short"};
    show(screen);
    frame();
    const auto& entries = screen_parts().list_entries;
    ASSERT_EQ(entries.size(), 2u);
    // Entries are direct children of the list, so the parent's box is the edge the text must stay
    // within.
    const doc::Element* list = entries[0]->get_base()->parent();
    // The list's own padding is 9 on each side.
    const doc::Rect outside = list->absolute_border_box();
    const doc::Element* line = entries[0]->get_base()->children().front().get();
    const doc::Rect shown = line->absolute_border_box();
    EXPECT_LE(shown.x + shown.width, outside.x + outside.width - 9) << "the line ends inside the list";
    // Where the text wraps depends on the font, so this asks for at least two lines, 22.5 * 2 + 12
    // = 57, and not for an exact height. The short entry below can be checked exactly.
    EXPECT_GE(entries[0]->get_base()->absolute_border_box().height, 22.5f * 2 + 12) << "on more lines than one";
    EXPECT_EQ(text_of(entries[0]), long_line) << "with all its words";
    EXPECT_FLOAT_EQ(entries[1]->get_base()->absolute_border_box().height, 22.5f + 12);
}

TEST_F(KitLayout, TheNoteChangesInPlaceOnlyOnAScreenWithANote) {
    Screen plain;
    plain.title = "No note";
    show(plain);
    // Without a note there is no element to change, and the false result tells the caller that
    // nothing was shown.
    EXPECT_FALSE(quarn::firstrun_ui::update_note("ignored"));

    Screen noted;
    noted.note = "Starting";
    show(noted);
    // The pointer is taken before the update, so finding the same one afterwards proves that the
    // element was kept and just its text changed.
    const dideveui::Element* note = screen_parts().note;
    EXPECT_TRUE(quarn::firstrun_ui::update_note("Half way"));
    frame();
    EXPECT_EQ(screen_parts().note, note) << "no rebuild";
    EXPECT_EQ(text_of(note), "Half way");
}

TEST_F(KitLayout, TheCodeAndTheKeypadsLabelsAreDrawn) {
    Screen screen;
    screen.code = "4812";
    // Five keys make one full row and a second one with two keys. The labels are drawn in
    // capitals, so "Delete" reads DELETE.
    screen.keypad = {{"1", {}}, {"2", {}}, {"3", {}}, {"4", {}}, {"Delete", {}}};
    show(screen);
    EXPECT_EQ(text_of(screen_parts().code), "4812");
    ASSERT_EQ(screen_parts().keys.size(), 5u);
    EXPECT_EQ(text_of(screen_parts().keys[4]), "DELETE");
    // Three to a row: the fourth key starts the second row.
    const doc::Rect first = screen_parts().keys[0]->get_base()->absolute_border_box();
    const doc::Rect fourth = screen_parts().keys[3]->get_base()->absolute_border_box();
    EXPECT_FLOAT_EQ(fourth.x, first.x);
    EXPECT_GT(fourth.y, first.y);
    EXPECT_FLOAT_EQ(first.width, 120);
    EXPECT_FLOAT_EQ(first.height, 69);
}

TEST_F(KitLayout, ACheckRowWhoseSetIgnoresTheValueStillShowsThePress) {
    int sets = 0;
    Screen screen;
    // The getter answers true whatever was set, so the row's display and the value behind it come
    // apart after a press.
    screen.checks = {Check{"Stubborn", "Never changes", [] { return true; }, [&](bool) { ++sets; }}};
    show(screen);
    EXPECT_EQ(text_of(screen_parts().check_states[0]), "ON");
    click(screen_parts().checks[0]);
    EXPECT_EQ(sets, 1);
    // The row flips what it shows by itself and does not ask the getter again, so it reads OFF
    // although the value is still true.
    EXPECT_EQ(text_of(screen_parts().check_states[0]), "OFF");
    show(screen);
    EXPECT_EQ(text_of(screen_parts().check_states[0]), "ON") << "the next build reads get again";
}

} // namespace
} // namespace kit_test
