/*
 * Sends made-up mouse and key input through main_context() and checks which toolkit elements hear
 * of it, in what order, and where focus ends up. Recorder elements append one labelled line per
 * event to a log owned by the fixture, so one list shows the order across elements. A typical test
 * builds its elements between open() and close(), runs a frame so that they have a layout, sends
 * input with the context closed, then compares the log or the focused element. The last tests send
 * no input: they check how disabling spreads, text escaping and number conversions.
 */
#include "ui_test_support.hpp"

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_element.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace dideveui;
using dideveui_test::frame;
using dideveui_test::main_context;

namespace {

// Bits 1 to 10 are set and bit 0 is clear. A test that wants fewer kinds of event passes its own
// mask.
constexpr uint32_t all_events = 0x7FE;

// Writes every event it gets into a shared log, named by its label.
class Recorder : public Element {
public:
    // create_element() supplies the id, so callers pass only the parent, label and log, and
    // sometimes the mask and tag.
    Recorder(ResourceId id, Element* parent, std::string label, std::vector<std::string>* log,
             uint32_t mask = all_events, std::string_view tag = "div")
        : Element(id, parent, mask, tag, false), label(std::move(label)), log(log) {}
    // Builds "label:what" and pushes it once at the end. The numbers in entries such as "down0" or
    // "navigate2" are plain enum values, so reordering an enum changes the strings the tests
    // expect.
    void process_event(const Event& event) override {
        std::string entry = label + ":";
        switch (event.type) {
        case EventType::Click:
            entry += "click";
            break;
        case EventType::Focus:
            // std::get throws when the variant holds another payload, so each case relies on the
            // event's type and variant agreeing.
            entry += std::get<EventFocus>(event.variant).active ? "focus" : "blur";
            break;
        case EventType::Hover:
            entry += std::get<EventHover>(event.variant).active ? "hover" : "unhover";
            break;
        case EventType::Enable:
            entry += std::get<EventEnable>(event.variant).active ? "enabled" : "disabled";
            break;
        case EventType::Navigate:
            entry += "navigate" + std::to_string(static_cast<int>(std::get<EventNavigate>(event.variant).direction));
            break;
        case EventType::MouseButton: {
            const auto& button = std::get<EventMouseButton>(event.variant);
            entry += std::string(button.pressed ? "down" : "up") + std::to_string(static_cast<int>(button.button));
            break;
        }
        case EventType::MenuAction:
            entry += "menu" + std::to_string(static_cast<int>(std::get<EventMenuAction>(event.variant).action));
            break;
        case EventType::Text:
            entry += "text=" + std::get<EventText>(event.variant).text;
            break;
        // Returns before the push, so an event of a kind not listed above leaves no line and
        // cannot upset an exact comparison of the log.
        default:
            return;
        }
        log->push_back(entry);
    }
    std::string label;
    // Not owned. Recorders of one test share it, and it must outlive them: the fixture destroys
    // its context in TearDown, while its log member still exists.
    std::vector<std::string>* log;
};

// Makes a recorder at a fixed pixel rectangle, so a test can aim the pointer at known coordinates
// and siblings do not shift it. It can take focus, so a press on it logs a focus line as well.
// Call it with the context open.
Recorder* box(ContextId context, Element* parent, const char* label, std::vector<std::string>* log, float left,
              float top, float width, float height) {
    auto* element = context.create_element<Recorder>(parent, label, log);
    element->set_position(Position::Absolute);
    element->set_left(left, Unit::Px);
    element->set_top(top, Unit::Px);
    element->set_width(width, Unit::Px);
    element->set_height(height, Unit::Px);
    element->enable_focus();
    return element;
}

struct EventFixture : ::testing::Test {
    void SetUp() override {
        context = create_context();
        show_context(context, "");
        // Parks the pointer outside the page, so that the first move of a test is what enters a
        // box, even one at the top left corner.
        main_context().process_mouse_move(-10, -10);
    }
    void TearDown() override {
        hide_context(context);
        destroy_context(context);
    }
    // Moves before pressing, so a click somewhere new also logs unhover and hover lines, while a
    // second click at the same point adds none.
    void click(float x, float y, doc::MouseButton button = doc::MouseButton::Left) {
        main_context().process_mouse_move(x, y);
        main_context().process_mouse_button_down(button);
        main_context().process_mouse_button_up(button);
    }
    ContextId context;
    std::vector<std::string> log;
};

} // namespace

TEST_F(EventFixture, PointerEventsInOrder) {
    context.open();
    box(context, context.get_root_element(), "a", &log, 10, 10, 100, 50);
    box(context, context.get_root_element(), "b", &log, 10, 100, 100, 50);
    context.close();
    frame(context);

    // The point (20, 20) lies in a, which covers 10-110 by 10-60, and (30, 120) lies in b, which
    // covers 10-110 by 100-150. The right click comes when b is already hovered and focused, so it
    // adds only its down and up: the right button makes no click event.
    main_context().process_mouse_move(20, 20);
    click(30, 120);
    click(30, 120, doc::MouseButton::Right);
    const std::vector<std::string> expected = {"a:hover", "a:unhover", "b:hover", "b:focus", "b:down0",
                                               "b:up0",   "b:click",   "b:down1", "b:up1"};
    EXPECT_EQ(log, expected);
}

TEST_F(EventFixture, FocusAndHoverAreReportedToTheDocument) {
    context.open();
    Recorder* a = box(context, context.get_root_element(), "a", &log, 10, 10, 100, 50);
    // Unlike a, this one never gets enable_focus(). Moving the pointer onto it at (20, 220) leaves
    // a as the document's hovered element.
    Recorder* plain = context.create_element<Recorder>(context.get_root_element(), "plain", &log);
    plain->set_position(Position::Absolute);
    plain->set_top(200, Unit::Px);
    plain->set_width(50, Unit::Px);
    plain->set_height(50, Unit::Px);
    context.close();
    frame(context);

    main_context().process_mouse_move(20, 20);
    main_context().process_mouse_move(20, 220);
    auto* root = static_cast<Document*>(context.get_root_element());
    EXPECT_EQ(root->get_hovered_element(), a);

    context.open();
    a->focus();
    context.close();
    // The record of the last focused element is brought up to date by the frame, not by focus()
    // itself, so it is still null here.
    EXPECT_EQ(context.get_last_focused_element(), nullptr);
    frame(context);
    EXPECT_EQ(context.get_last_focused_element(), a);

    context.open();
    // Removal clears both records at once, with no frame between, so neither goes on naming an
    // element that has left the tree. The pointer a is not used after this.
    a->get_parent()->remove_child(a->get_resource_id(), true);
    context.close();
    EXPECT_EQ(context.get_last_focused_element(), nullptr);
    EXPECT_EQ(root->get_hovered_element(), nullptr);
}

// The arrow keys reach the focused element as key presses: they move focus
// through the document's navigation and still make Navigate events where
// nothing moved.
TEST_F(EventFixture, ArrowKeysMoveFocusDownAVerticalList) {
    context.open();
    // The container has an event mask of 0. It takes part only through its navigation type, which
    // decides the keys that move focus among its children.
    Element* list = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    list->set_as_navigation_container(NavigationType::Vertical);
    Recorder* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = context.create_element<Recorder>(list, "item" + std::to_string(i), &log);
        items[i]->set_height(30, Unit::Px);
        items[i]->enable_focus();
    }
    context.close();
    frame(context);

    context.open();
    items[1]->focus();
    context.close();
    // Drops the line that focusing item1 has just logged, so the expected list starts with the
    // first key.
    log.clear();
    main_context().process_key_down(doc::Key::Down);
    EXPECT_EQ(main_context().focus_element(), items[2]->get_base());
    // item2 is the last and the list does not wrap yet, so focus stays and the key leaves only
    // item2:navigate2 in the log.
    main_context().process_key_down(doc::Key::Down);
    EXPECT_EQ(main_context().focus_element(), items[2]->get_base());
    main_context().process_key_down(doc::Key::Return);
    // The focused element sees the key first, then the document moves focus;
    // Return is the Accept action and then presses the element as a click.
    const std::vector<std::string> expected = {"item1:navigate2", "item1:blur",  "item2:focus",
                                               "item2:navigate2", "item2:menu1", "item2:click"};
    EXPECT_EQ(log, expected);

    context.open();
    // With wrapping on, Down from the last item goes to the first and Up from the first goes back
    // to the last.
    list->set_nav_wrapping(true);
    context.close();
    main_context().process_key_down(doc::Key::Down);
    EXPECT_EQ(main_context().focus_element(), items[0]->get_base());
    main_context().process_key_down(doc::Key::Up);
    EXPECT_EQ(main_context().focus_element(), items[2]->get_base());
    // A vertical list has nowhere to go sideways, so the key shows up only as a Navigate event.
    // The log was not cleared since the comparison above, hence the look at its last line alone.
    main_context().process_key_down(doc::Key::Right);
    EXPECT_EQ(log.back(), "item2:navigate1");
}

// A page that scrolls, its two buttons between texts longer than the page
// shows: Down on the last button shows the rest of the page, a part at a
// time, before the focus leaves the page for the button below it; Up on
// the first shows the page's top, where nothing lies above to go to.
TEST_F(EventFixture, UpOrDownThatLeavesAScrollingPageFirstShowsWhatItHides) {
    context.open();
    Element* root = context.get_root_element();
    Element* page = context.create_element<Element>(root, 0u, "div", false);
    page->set_as_navigation_container(NavigationType::Vertical);
    page->set_height(200, Unit::Px);
    page->set_overflow_y(Overflow::Auto);
    // The contents add up to 300 + 30 + 30 + 400 = 760 in a page 200 high, which leaves 560 to
    // scroll. The buttons sit at 300 and 330, with hidden text on both sides.
    context.create_element<Element>(page, 0u, "div", false)->set_height(300, Unit::Px);
    Recorder* first = context.create_element<Recorder>(page, "first", &log);
    Recorder* last = context.create_element<Recorder>(page, "last", &log);
    context.create_element<Element>(page, 0u, "div", false)->set_height(400, Unit::Px);
    Recorder* below = context.create_element<Recorder>(root, "below", &log);
    for (Recorder* button : {first, last, below}) {
        button->set_height(30, Unit::Px);
        button->enable_focus();
    }
    last->focus();
    context.close();
    frame(context);
    const doc::Element* scroller = page->get_base();
    const float end = scroller->scroll_height() - scroller->client_height();
    // Presses a key until the condition ends and returns how many presses that took. The frame
    // after each press lets the scrolling take effect before the next check. The limit of 20 ends
    // the loop when the goal is never reached.
    const auto press_while = [&](doc::Key key, const std::function<bool()>& going_on) {
        int presses = 0;
        for (; presses < 20 && going_on(); ++presses) {
            main_context().process_key_down(key);
            frame(context);
        }
        return presses;
    };
    // The count includes the last press, the one that moves focus out of the page.
    const int downs = press_while(doc::Key::Down, [&] { return main_context().focus_element() == last->get_base(); });
    EXPECT_EQ(main_context().focus_element(), below->get_base());
    EXPECT_GE(downs, 3) << "the rest showed first, a part at a time";
    EXPECT_EQ(scroller->scroll_top(), end) << "all of it";

    context.open();
    first->focus();
    context.close();
    frame(context);
    // Focusing the first button scrolls it back into view but must leave text hidden above it.
    // Otherwise the loop below would stop after no presses and prove nothing.
    ASSERT_GT(scroller->scroll_top(), 32) << "the text above the first button is hidden";
    const int ups = press_while(doc::Key::Up, [&] { return scroller->scroll_top() > 0; });
    EXPECT_EQ(scroller->scroll_top(), 0);
    // A count of 20 would mean that the loop ran out instead of reaching the top.
    EXPECT_LT(ups, 20);
    EXPECT_EQ(main_context().focus_element(), first->get_base());
}

// A grid of lines: down keeps the position along the line when the lines
// have as many cells; otherwise the most overlapping cell wins.
TEST_F(EventFixture, GridKeepsThePositionAlongTheLine) {
    context.open();
    Element* grid = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    grid->set_as_navigation_container(NavigationType::GridLines);
    // Adds one row to the grid and returns its cells in order. The outer container moves between
    // lines and each row moves along its cells. It creates elements, so the context must be open
    // when it is called.
    auto line = [&](int cells, float cell_width) {
        Element* row = context.create_element<Element>(grid, 0u, "div", false);
        row->set_display(Display::Flex);
        row->set_height(40, Unit::Px);
        row->set_as_navigation_container(NavigationType::GridColumns);
        std::vector<Recorder*> made;
        for (int i = 0; i < cells; ++i) {
            auto* cell = context.create_element<Recorder>(row, "c", &log);
            cell->set_width(cell_width, Unit::Px);
            // No growing or shrinking keeps the cell edges at exact multiples of the width, which
            // the overlap figures below rely on.
            cell->set_flex(0, 0);
            cell->enable_focus();
            made.push_back(cell);
        }
        return made;
    };
    auto first = line(4, 100);
    auto second = line(4, 100);
    auto third = line(2, 150);
    context.close();
    frame(context);

    context.open();
    first[2]->focus();
    context.close();
    // Both lines have four cells, so the third cell leads to the third cell.
    main_context().process_key_down(doc::Key::Down);
    EXPECT_EQ(main_context().focus_element(), second[2]->get_base());
    // The third cell spans 200-300: it overlaps 150-300 by 100 and 0-150 by
    // nothing, so the second cell of the short line takes focus.
    main_context().process_key_down(doc::Key::Down);
    EXPECT_EQ(main_context().focus_element(), third[1]->get_base());
}

TEST_F(EventFixture, FreeContainerPicksTheNearestElementInTheKeysDirection) {
    context.open();
    Element* free = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    free->set_as_navigation_container(NavigationType::Free);
    Recorder* origin = box(context, free, "o", &log, 0, 100, 50, 50);
    // Exactly level with the origin, but 250 to the right of its edge, so the nearer box at 100
    // has to win.
    box(context, free, "far", &log, 300, 100, 50, 50);
    // Only 50 to the right of the origin's edge, but 250 below its bottom, so it must lose to the
    // box that starts at 90 and overlaps the origin's rows from 100 to 140.
    Recorder* near_low = box(context, free, "near", &log, 100, 400, 50, 50);
    Recorder* near_level = box(context, free, "level", &log, 100, 90, 50, 50);
    context.close();
    frame(context);

    context.open();
    origin->focus();
    context.close();
    main_context().process_key_down(doc::Key::Right);
    EXPECT_EQ(main_context().focus_element(), near_level->get_base());
    EXPECT_NE(main_context().focus_element(), near_low->get_base());
}

TEST_F(EventFixture, FreeContainerKeepsToTheRowAndColumnOfAGrid) {
    // Two buttons a row, 9 apart each way, as the wide setup screens lay
    // them out: the neighbour in the same row or column is the nearest,
    // not the diagonal one whose edge lies only the gap away.
    context.open();
    Element* free = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    free->set_as_navigation_container(NavigationType::Free);
    Recorder* top_left = box(context, free, "tl", &log, 0, 0, 300, 66);
    Recorder* top_right = box(context, free, "tr", &log, 309, 0, 300, 66);
    Recorder* bottom_left = box(context, free, "bl", &log, 0, 75, 300, 66);
    Recorder* bottom_right = box(context, free, "br", &log, 309, 75, 300, 66);
    context.close();
    frame(context);

    // Each of the four arrow keys is tried once, from a corner where both a straight and a
    // diagonal neighbour exist.
    const struct {
        Recorder* from;
        doc::Key key;
        Recorder* to;
    } moves[] = {
        {top_left, doc::Key::Right, top_right},
        {top_left, doc::Key::Down, bottom_left},
        {bottom_right, doc::Key::Left, bottom_left},
        {bottom_right, doc::Key::Up, top_right},
    };
    for (const auto& move : moves) {
        context.open();
        // Focus is set anew for each move, so a wrong result in one does not carry over into the
        // next.
        move.from->focus();
        context.close();
        main_context().process_key_down(move.key);
        EXPECT_EQ(main_context().focus_element(), move.to->get_base());
    }
}

TEST_F(EventFixture, MenuActionsAndTextKeys) {
    set_touch_only_check({});
    // What Backspace does in a text input depends on the input device, so nothing below means
    // anything unless it is the keyboard.
    ASSERT_EQ(hint_input_info().first, dideveinput::InputDevice::Keyboard);
    context.open();
    // Listens to menu actions only, so it logs no focus or blur. That is why the expected list has
    // such lines for the panel but not for the input.
    auto* input = context.create_element<Recorder>(context.get_root_element(), "input", &log,
                                                   event_mask(EventType::MenuAction), "input");
    input->set_attribute("type", "text");
    input->enable_focus();
    auto* panel = box(context, context.get_root_element(), "panel", &log, 300, 300, 50, 50);
    context.close();
    frame(context);

    context.open();
    input->focus();
    context.close();
    // In a focused text input Backspace belongs to the text and logs nothing, while Escape still
    // comes through as menu4. On the panel the same Backspace gives menu3.
    main_context().process_key_down(doc::Key::Backspace);
    main_context().process_key_down(doc::Key::Escape);
    context.open();
    panel->focus();
    context.close();
    main_context().process_key_down(doc::Key::Backspace);
    main_context().process_key_down(doc::Key::PageDown);
    // With touch as the only input the keys are menu actions again.
    set_touch_only_check([] { return true; });
    context.open();
    input->focus();
    context.close();
    main_context().process_key_down(doc::Key::Backspace);
    // The check is not part of the fixture, so it is emptied again here and does not stay on for
    // later tests.
    set_touch_only_check({});
    const std::vector<std::string> expected = {"input:menu4", "panel:focus", "panel:menu3",
                                               "panel:menu6", "panel:blur",  "input:menu3"};
    EXPECT_EQ(log, expected);
}

// A context that does not capture the pointer lets clicks through to the
// one below it.
TEST_F(EventFixture, ContextWithoutPointerCaptureLetsClicksThrough) {
    context.open();
    box(context, context.get_root_element(), "below", &log, 0, 0, 200, 200);
    context.close();
    // Shown after the fixture's context, so it lies on top, and its box covers the same 200 by 200
    // area as the one below.
    ContextId overlay = create_context();
    show_context(overlay, "");
    overlay.open();
    box(overlay, overlay.get_root_element(), "above", &log, 0, 0, 200, 200);
    overlay.close();
    frame(context);
    frame(overlay);

    click(50, 50);
    EXPECT_EQ(log.back(), "above:click");
    overlay.set_captures_mouse(false);
    EXPECT_FALSE(overlay.captures_mouse());
    click(60, 60);
    EXPECT_EQ(log.back(), "below:click");
    overlay.set_captures_mouse(true);
    // Capturing again removes the document's own pointer-events property instead of writing a
    // second value over it.
    EXPECT_EQ(overlay.get_document()->local_property(doc::PropertyId::PointerEvents), nullptr);
    click(70, 70);
    EXPECT_EQ(log.back(), "above:click");
    // TearDown knows only the fixture's own context, so this one has to be taken down here.
    hide_context(overlay);
    destroy_context(overlay);
}

namespace {

// Removes itself from its parent when clicked.
class SelfRemoving : public Element {
public:
    SelfRemoving(ResourceId id, Element* parent) : Element(id, parent, event_mask(EventType::Click), "div", false) {}
    void process_event(const Event& event) override {
        // The removal is the last step, because the element may be gone when the call returns and
        // no member may be touched after it.
        if (event.type == EventType::Click)
            get_parent()->remove_child(get_resource_id(), true);
    }
};

} // namespace

TEST_F(EventFixture, AListenerMayRemoveItsOwnElement) {
    context.open();
    Element* holder = context.create_element<Element>(context.get_root_element(), 0u, "div", false);
    auto* doomed = context.create_element<SelfRemoving>(holder);
    doomed->set_height(50, Unit::Px);
    // Taken before the click, since the pointer must not be followed once the element has removed
    // itself. The id can still be tested afterwards.
    ResourceId id = doomed->get_resource_id();
    context.close();
    frame(context);

    click(10, 10);
    // Moves over the spot where the element was, so that pointer handling runs once more after the
    // pressed and hovered element has gone.
    main_context().process_mouse_move(10, 12);
    EXPECT_TRUE(holder->get_children().empty());
    context.open();
    // The removal has to reach both trees: the toolkit's list of children, checked above, and the
    // document element's.
    EXPECT_EQ(holder->get_base()->child_count(), 0u);
    EXPECT_UI_FATAL(*id, "");
    context.close();
}

TEST_F(EventFixture, DisablingAParentDisablesItsTrackedDescendants) {
    context.open();
    auto* parent = context.create_element<Recorder>(context.get_root_element(), "p", &log);
    auto* child = context.create_element<Recorder>(parent, "c", &log);
    auto* grandchild = context.create_element<Recorder>(child, "g", &log);
    // The only element here made with true as its last argument. Disabling the parent does not get
    // past it, so the recorder inside stays enabled.
    auto* text_holder = context.create_element<Element>(parent, 0u, "p", true);
    auto* untracked = context.create_element<Recorder>(text_holder, "u", &log);

    parent->set_enabled(false);
    EXPECT_TRUE(grandchild->get_base()->has_attribute("disabled"));
    EXPECT_FALSE(untracked->get_base()->has_attribute("disabled"));
    // The child is already disabled through its parent, so this logs nothing, but it now is off in
    // its own right. Enabling the parent therefore logs only p:enabled and leaves the child and
    // grandchild disabled, and enabling it a second time logs nothing.
    child->set_enabled(false);
    parent->set_enabled(true);
    parent->set_enabled(true);
    EXPECT_FALSE(child->is_enabled());
    EXPECT_TRUE(grandchild->get_base()->has_attribute("disabled"));
    const std::vector<std::string> expected = {"p:disabled", "c:disabled", "g:disabled", "p:enabled"};
    EXPECT_EQ(log, expected);
    context.close();
}

TEST(ElementText, EscapeKeepsApostrophes) {
    // Ampersands, angle brackets and double quotes become entities and the newline becomes a line
    // break tag. The apostrophes pass through unchanged.
    EXPECT_EQ(Element::escape_rml("R&D\n<b>\"it's\"</b>"), "R&amp;D<br/>&lt;b&gt;&quot;it's&quot;&lt;/b&gt;");
}

namespace {

// Hands out a fixed value through get_element_value(), the hook from which the inherited
// get_input_value getters take what they convert.
class Valued : public Element {
public:
    Valued(ResourceId id, Element* parent, ElementValue value) : Element(id, parent, 0, "div", false), value(value) {}
    ElementValue get_element_value() override { return value; }
    ElementValue value;
};

} // namespace

TEST(ElementValues, ConversionsFollowTheHeldValue) {
    ContextId context = create_context();
    context.open();
    struct Case {
        ElementValue held;
        uint32_t as_u32;
        float as_float;
        double as_double;
    };
    // To an unsigned integer, 3.9 is cut down to 3, a negative value becomes 0, and 1e12 stops at
    // the largest 32-bit value instead of wrapping. An empty value reads as 0 in each type. The
    // double expected for 3.9f is cast from the float, because 3.9f widened is not equal to the
    // double 3.9.
    const Case cases[] = {
        {ElementValue(7u), 7, 7, 7},
        {ElementValue(3.9f), 3, 3.9f, static_cast<double>(3.9f)},
        {ElementValue(-1.5f), 0, -1.5f, -1.5},
        {ElementValue(1e12), 0xFFFFFFFFu, 1e12f, 1e12},
        {ElementValue(std::monostate{}), 0, 0, 0},
    };
    for (const Case& test : cases) {
        auto* element = context.create_element<Valued>(context.get_root_element(), test.held);
        EXPECT_EQ(element->get_input_value_u32(), test.as_u32);
        EXPECT_EQ(element->get_input_value_float(), test.as_float);
        EXPECT_EQ(element->get_input_value_double(), test.as_double);
    }
    context.close();
    destroy_context(context);
}
