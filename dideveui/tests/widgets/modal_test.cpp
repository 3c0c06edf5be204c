/*
 * Exercises modals from registration of actions and tabs through opening, navigation and closing,
 * for the plain modal and the tabbed one. A shared fixture creates the modal and keeps its context
 * open while a test body runs, since bodies create elements and change them directly. Update
 * passes and key presses close the context first and open it again afterwards. Much of the modal's
 * work is deferred to those passes: the hint row, page rendering, opening focus and header fitting
 * are checked after `pass`, whereas tab selection and close hooks take effect within the call. Tab
 * callbacks write to one log, so tests can compare the exact order of hooks.
 */
#include "prompt_test_support.hpp"
#include "widget_test_support.hpp"

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_modal.hpp>
#include <dideveui/ui_tabs.hpp>
#include <dideveui/ui_text_input.hpp>

#include <dideveinput/profiles.hpp>

#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;

namespace {

// Templated on the modal type so that both kinds share one setup. `modal` comes from the type's
// own `create_modal`, and `context` is the context that modal lives in; destroying the context at
// the end is the fixture's job.
template <typename T>
struct ModalFixture : ::testing::Test {
    void SetUp() override {
        main_context();
        namespace profiles = dideveinput::profiles;
        // Input profiles outlive a single test, so they are initialised only when the lookup by
        // key finds nothing.
        if (profiles::get_input_profile_by_key("keyboard_sp") < 0)
            profiles::initialize_input_bindings();
        // Keys for the menu actions whose keyboard defaults only controller
        // emulation uses.
        int keyboard = profiles::get_sp_keyboard_profile_index();
        profiles::set_input_binding(keyboard, dideveinput::GameInput::ACCEPT_MENU, 0, {1, 40});
        profiles::set_input_binding(keyboard, dideveinput::GameInput::TOGGLE_MENU, 0, {1, 41});
        profiles::set_input_binding(keyboard, dideveinput::GameInput::APPLY_MENU, 0, {1, 9});
        modal = T::create_modal(ModalType::Fullscreen);
        context = modal->get_context();
        context.open();
    }
    void TearDown() override {
        // The context is closed before anything is torn down, because test bodies leave it open. A
        // prompt or a touch-only check set by a test would otherwise carry over into the next one,
        // and a modal still open at the end has its context shown, so that is hidden before it is
        // destroyed.
        try_close_current_context();
        close_prompt();
        set_touch_only_check({});
        hide_context(context);
        destroy_context(context);
    }
    // One UI update pass with the context closed, as the UI loop runs it.
    void pass(int count = 1) {
        // The closing and reopening surround the whole batch, so consecutive passes run with
        // nothing in between. Calls such as `pass(2)` therefore count update steps exactly, which
        // the focus test depends on.
        context.close();
        for (int i = 0; i < count; ++i)
            frame(context);
        context.open();
    }
    void key(doc::Key key) {
        // Keys enter through the main context and not through the modal, so they take the same
        // route as real input and reach whichever element has focus.
        context.close();
        main_context().process_key_down(key);
        main_context().process_key_up(key);
        context.open();
    }
    // The labels of the hint row, in order.
    std::vector<std::string> hints() {
        // The row is rebuilt by an update, so a pass has to come before reading it. In each group
        // the last child holds the label.
        pass();
        std::vector<std::string> labels;
        for (Element* group : modal->get_hint_row()->get_children())
            labels.push_back(text_of(group->get_children().back()));
        return labels;
    }
    T* modal = nullptr;
    ContextId context;
};

using ModalTest = ModalFixture<Modal>;
using Labels = std::vector<std::string>;

struct TabbedModalTest : ModalFixture<TabbedModal> {
    // Gives each tab a page and two hooks that write to `log`. The lambdas copy `i`, since they
    // run long after the loop has ended. The second number in a hook entry is the reason for
    // closing: 0 appears when a tab is selected and 1 when the modal itself closes.
    void add_tabs(int count) {
        for (int i = 0; i < count; ++i) {
            std::string id = "tab" + std::to_string(i);
            modal->add_tab(
                "Tab " + std::to_string(i), id,
                [this, i](ContextId, Element* body) {
                    log.push_back("render " + std::to_string(i));
                    auto* page =
                        context.create_element<Container>(body, FlexDirection::Column, JustifyContent::FlexStart);
                    // The text field comes before the button on purpose of the focus test: opening
                    // focus has to pass over the first control to reach the second.
                    context.create_element<TextInput>(page, true);
                    page_buttons.push_back(context.create_element<Button>(page, "Go", ButtonStyle::Primary));
                },
                [this, i](TabCloseContext why) {
                    log.push_back("can_close " + std::to_string(i) + " " + std::to_string(static_cast<int>(why)));
                    // Only the tab named by `vetoing_tab` refuses, and only while `veto` is set.
                    // The entry is logged before the answer, so a refused attempt still shows up
                    // in the log.
                    return !(veto && i == vetoing_tab);
                },
                [this, i](TabCloseContext why) {
                    log.push_back("on_close " + std::to_string(i) + " " + std::to_string(static_cast<int>(why)));
                });
        }
    }
    // Index `i` must equal the button's position in `header_buttons`, because that is how the
    // modal is told which button gained or lost focus. Numbering starts at 0 on each call, so call
    // this once per test.
    void add_header_buttons(int count) {
        for (int i = 0; i < count; ++i) {
            auto* button = context.create_element<IconButton>(modal->get_header()->get_right(), "icons/Gear.svg",
                                                              ButtonStyle::Ghost);
            button->focus_callback = [this, i](bool focused) { modal->header_stop_focus(i, focused); };
            modal->header_buttons.push_back(button);
        }
    }
    Element* focused() { return context.get_focused_element(); }
    Tab* tab(int index) { return modal->get_tab_set()->get_tabs()[static_cast<size_t>(index)]; }
    std::vector<std::string> log;
    // Grows by one for each page rendered, so `back()` is the button on the page rendered last,
    // not the one at the active tab's index.
    std::vector<Button*> page_buttons;
    bool veto = false;
    int vetoing_tab = -1;
};

} // namespace

TEST_F(ModalTest, HintRowFollowsRegistrations) {
    EXPECT_EQ(hints(), (Labels{"SELECT", "CLOSE"}));
    // An empty label leaves the default text in place, so the row still reads SELECT.
    modal->set_menu_action_callback(
        MenuAction::Accept, [] {}, "");
    EXPECT_EQ(hints(), (Labels{"SELECT", "CLOSE"}));
    modal->set_menu_action_callback(
        MenuAction::Accept, [] {}, "Pick");
    // On its own a tab direction shows its own label. Once both directions are registered they
    // merge into a single TABS entry, and removing one brings the other's label back.
    modal->set_menu_action_callback(
        MenuAction::TabLeft, [] {}, "Prev");
    EXPECT_EQ(hints(), (Labels{"PICK", "PREV", "CLOSE"}));
    modal->set_menu_action_callback(
        MenuAction::TabRight, [] {}, "Next");
    modal->set_menu_action_callback(
        MenuAction::Apply, [] {}, "Apply");
    modal->set_menu_action_callback(
        MenuAction::Back, [] {}, "Back");
    // The order is fixed by the kind of action and not by registration: Back was added last but
    // stands second. Labels are shown in upper case.
    EXPECT_EQ(hints(), (Labels{"PICK", "BACK", "TABS", "CLOSE", "APPLY"}));
    modal->remove_menu_action_callback(MenuAction::TabLeft);
    modal->remove_menu_action_callback(MenuAction::ToggleMenu);
    EXPECT_EQ(hints(), (Labels{"PICK", "BACK", "NEXT", "APPLY"}));
}

TEST_F(ModalTest, OpenCloseAndActions) {
    int closed = 0;
    std::vector<std::string> log;
    modal->set_on_close_callback([&] { ++closed; });
    modal->set_menu_action_callback(
        MenuAction::Accept, [&] { log.push_back("accept"); }, "Select");
    modal->open();
    EXPECT_TRUE(modal->is_open());
    EXPECT_TRUE(is_context_shown(context));
    EXPECT_EQ(modal->get_display(), Display::Block);

    modal->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Accept}});
    // No callback is registered for Apply, so the event must pass without adding to the log.
    modal->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Apply}});
    EXPECT_EQ(log, (std::vector<std::string>{"accept"}));

    // A key on a focused element inside the modal reaches it as a menu action.
    auto* button = context.create_element<Button>(modal->get_body(), "OK", ButtonStyle::Primary);
    pass();
    button->focus();
    key(doc::Key::Escape);
    EXPECT_FALSE(modal->is_open());
    EXPECT_FALSE(is_context_shown(context));
    EXPECT_EQ(modal->get_display(), Display::None);
    EXPECT_EQ(closed, 1);
}

TEST_F(ModalTest, InputDeviceAndPromptsChangeTheRowWhileOpen) {
    modal->open();
    EXPECT_EQ(hints(), (Labels{"SELECT", "CLOSE"}));
    set_touch_only_check([] { return true; });
    EXPECT_EQ(hints(), Labels{});
    set_touch_only_check({});
    EXPECT_EQ(hints(), (Labels{"SELECT", "CLOSE"}));

    // Returns a copy of the property and not the pointer, and requires that a pass has already set
    // a visibility on the row.
    auto visibility = [&] { return *modal->get_hint_row()->get_base()->local_property(P::Visibility); };
    // Detached styles supply the expected values, so the comparison uses the same stored form of
    // the property as the element does.
    Style hidden{ResourceId{}};
    hidden.set_visibility(Visibility::Hidden);
    Style visible{ResourceId{}};
    visible.set_visibility(Visibility::Visible);
    ensure_prompt_context();
    open_notification("Saving", "");
    pass();
    EXPECT_EQ(visibility(), hidden.get_property_map().at(P::Visibility));
    close_prompt();
    pass();
    EXPECT_EQ(visibility(), visible.get_property_map().at(P::Visibility));
}

TEST_F(TabbedModalTest, HintsTabsAndLazyPages) {
    EXPECT_EQ(hints(), (Labels{"SELECT", "BACK", "TABS", "CLOSE"}));
    add_tabs(3);
    // Until the modal opens, no page is selected, although the tab set already marks tab 0 as
    // active.
    EXPECT_EQ(modal->get_selected_tab(), -1);
    EXPECT_EQ(modal->get_tab_set()->get_active_tab(), 0);
    modal->open();
    pass();
    EXPECT_EQ(log, (std::vector<std::string>{"render 0"}));
    EXPECT_EQ(modal->get_selected_tab(), 0);

    log.clear();
    modal->set_selected_tab("tab2");
    // The hooks of the old tab run inside the call; the new page is rendered only by the next
    // pass.
    EXPECT_EQ(log, (std::vector<std::string>{"can_close 0 0", "on_close 0 0"}));
    pass();
    EXPECT_EQ(log.back(), "render 2");
    // An unknown id and an index beyond the three tabs leave the selection where it was.
    modal->set_selected_tab("unknown");
    modal->set_selected_tab(9);
    EXPECT_EQ(modal->get_selected_tab(), 2);

    // Reopening on the same tab keeps its page but runs its hooks.
    log.clear();
    modal->close();
    modal->open();
    pass();
    // There is no "render 2" entry because the page is kept. The first pair has reason 1 from
    // closing, the second has reason 0 from selecting the tab again on opening.
    EXPECT_EQ(log, (std::vector<std::string>{"can_close 2 1", "on_close 2 1", "can_close 2 0", "on_close 2 0"}));
}

TEST_F(TabbedModalTest, VetoedSwitchSnapsBackAndVetoedCloseStaysOpen) {
    add_tabs(3);
    std::vector<int> notified;
    modal->open();
    pass();
    veto = true;
    vetoing_tab = 0;
    log.clear();
    modal->set_selected_tab(1);
    EXPECT_EQ(modal->get_selected_tab(), 0);
    EXPECT_EQ(modal->get_tab_set()->get_active_tab(), 0);
    EXPECT_TRUE(tab(0)->is_selected());
    EXPECT_FALSE(tab(1)->is_selected());
    EXPECT_EQ(log, (std::vector<std::string>{"can_close 0 0"}));
    // A refused switch must not be tried again by a later pass, which would ask the hook a second
    // time.
    pass();
    EXPECT_EQ(log.size(), 1u);

    EXPECT_FALSE(modal->close());
    EXPECT_TRUE(modal->is_open());
    EXPECT_TRUE(is_context_shown(context));
    veto = false;
    EXPECT_TRUE(modal->close());
    EXPECT_FALSE(is_context_shown(context));
}

// After opening, focus lands on the page's first control that is not a text
// field; Back from the page goes to the active tab, and again closes.
TEST_F(TabbedModalTest, FocusAfterOpeningAndBack) {
    add_tabs(2);
    modal->open();
    pass(2);
    // Focus is not given at once: nothing has it after two passes, and the button has it after
    // four.
    EXPECT_EQ(focused(), nullptr);
    pass(2);
    ASSERT_FALSE(page_buttons.empty());
    EXPECT_EQ(focused(), page_buttons.back());

    key(doc::Key::Backspace);
    EXPECT_EQ(focused(), tab(0));
    EXPECT_TRUE(modal->is_open());
    key(doc::Key::Backspace);
    EXPECT_FALSE(modal->is_open());
}

// More tabs than the header holds beside its buttons close up until the
// buttons are inside the header again; with fewer shown they open out to
// their own room.
TEST_F(TabbedModalTest, TabsCloseUpToKeepTheHeaderButtonsInside) {
    add_tabs(16);
    add_header_buttons(3);
    modal->open();
    // Laid out once before the modal first looks at its header.
    pass(1);
    // The width of a tab before any squeezing; the end of the test expects exactly this value
    // again.
    const float roomy = tab(0)->get_client_width();
    const auto end_of = [](const Element* element) {
        return element->get_absolute_left() + element->get_client_width();
    };
    const Element* header = modal->get_header();
    ASSERT_GT(end_of(modal->get_tab_set()) + modal->get_header()->get_right()->get_client_width(), end_of(header))
        << "sixteen tabs need more room than the header has";
    pass(4);
    // Half a unit of slack allows for rounding in the layout.
    EXPECT_LE(end_of(modal->get_header()->get_right()), end_of(header) + 0.5f);
    EXPECT_LT(tab(0)->get_client_width(), roomy);

    // Hides 14 of the 16 tabs, which leaves two with ample room.
    for (int i = 2; i < 16; ++i)
        modal->set_tab_visible("tab" + std::to_string(i), false);
    pass(4);
    EXPECT_FLOAT_EQ(tab(0)->get_client_width(), roomy);
}

TEST_F(TabbedModalTest, TabKeysCycleThroughTabsAndHeaderButtons) {
    add_tabs(3);
    add_header_buttons(3);
    modal->open();
    pass(6);
    // The cycle has six stops, three tabs followed by three header buttons. Going forward from tab
    // 0 visits tabs 1 and 2, then buttons 0 to 2, then tab 0 again. While a header button has
    // focus, the selected tab stays at 2.
    modal->navigate_tab_direction(1);
    EXPECT_EQ(modal->get_selected_tab(), 1);
    EXPECT_EQ(focused(), tab(1));
    modal->navigate_tab_direction(1);
    modal->navigate_tab_direction(1);
    EXPECT_EQ(focused(), modal->header_buttons[0]);
    EXPECT_EQ(modal->get_selected_tab(), 2);
    modal->navigate_tab_direction(1);
    modal->navigate_tab_direction(1);
    EXPECT_EQ(focused(), modal->header_buttons[2]);
    modal->navigate_tab_direction(1);
    EXPECT_EQ(modal->get_selected_tab(), 0);
    EXPECT_EQ(focused(), tab(0));
    // Backwards from tab 0 wraps to the last header button, and three more steps pass buttons 1
    // and 0 to arrive at tab 2.
    modal->navigate_tab_direction(-1);
    EXPECT_EQ(focused(), modal->header_buttons[2]);
    modal->navigate_tab_direction(-1);
    modal->navigate_tab_direction(-1);
    modal->navigate_tab_direction(-1);
    EXPECT_EQ(modal->get_selected_tab(), 2);
    EXPECT_EQ(focused(), tab(2));

    // Hidden tabs are skipped, and the page keys do the same.
    modal->set_tab_visible("tab1", false);
    key(doc::Key::PageUp);
    EXPECT_EQ(focused(), tab(0));
    key(doc::Key::PageDown);
    EXPECT_EQ(focused(), tab(2));

    // Back with a header button focused closes.
    modal->navigate_tab_direction(1);
    EXPECT_EQ(focused(), modal->header_buttons[0]);
    key(doc::Key::Backspace);
    EXPECT_FALSE(modal->is_open());
}
