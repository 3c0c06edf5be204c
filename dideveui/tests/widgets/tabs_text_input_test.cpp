/*
 * Covers tab sets and text inputs, the two controls that report user changes through callbacks.
 * Tab tests record the index of each reported change and compare the whole sequence, which shows
 * missing and repeated notifications alike. Text tests feed input in two ways, as typed characters
 * through the main context and through the on-screen keyboard, which opens on an accept action
 * when input is touch only. The test context has to be closed while the keyboard's elements are
 * used, and opened again before the test's own elements are touched.
 */
#include "keyboard_test_support.hpp"
#include "widget_test_support.hpp"

#include <dideveui/hint_input.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_tabs.hpp>
#include <dideveui/ui_text_input.hpp>

#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;

namespace {

struct TabsTest : WidgetFixture {
    // The callback is attached after the tabs are added, so `changes` holds only what happens once
    // the set is complete. Sets made within one test share that vector.
    TabSet* make_tabs(int count) {
        auto* tabs = context.create_element<TabSet>(root);
        tabs->set_position(Position::Absolute);
        tabs->set_top(50, Unit::Px);
        tabs->set_left(50, Unit::Px);
        for (int i = 0; i < count; ++i)
            tabs->add_tab("Tab " + std::to_string(i));
        tabs->set_change_tab_callback([this](int index) { changes.push_back(index); });
        return tabs;
    }
    static std::vector<bool> selected(TabSet* tabs) {
        std::vector<bool> marks;
        for (Tab* tab : tabs->get_tabs())
            marks.push_back(tab->is_selected());
        return marks;
    }
    std::vector<int> changes;
};

// Records the menu actions that reach it.
struct ActionSink : Element {
    // The event mask limits the element to menu actions. `log` is borrowed, so the vector must
    // live for as long as events can arrive.
    ActionSink(ResourceId id, Element* parent, std::vector<MenuAction>* log)
        : Element(id, parent, event_mask(EventType::MenuAction), "div", false), log(log) {}
    void process_event(const Event& event) override {
        // The type is checked first because `std::get` throws when the variant holds another kind
        // of event.
        if (event.type == EventType::MenuAction)
            log->push_back(std::get<EventMenuAction>(event.variant).action);
    }
    std::vector<MenuAction>* log;
};

struct TextInputTest : WidgetFixture {
    void TearDown() override {
        set_touch_only_check({});
        // A test that stops halfway can leave the on-screen keyboard open, and it would still be
        // there for the next test. Cancelling it needs the context closed; it is reopened so that
        // the base teardown finds it as a test body leaves it.
        if (is_keyboard_open()) {
            context.close();
            click_element(special_key("Cancel"));
            context.open();
        }
        WidgetFixture::TearDown();
    }
};

} // namespace

TEST_F(TabsTest, FirstTabIsActiveWithoutNotification) {
    TabSet* tabs = make_tabs(3);
    EXPECT_EQ(tabs->get_active_tab(), 0);
    EXPECT_EQ(selected(tabs), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(tabs->get_tabs()[0]->get_is_primary_focus());
    EXPECT_TRUE(changes.empty());
}

TEST_F(TabsTest, ActivatingMovesFocusAndNotifiesOnce) {
    TabSet* tabs = make_tabs(3);
    step();
    tabs->get_tabs()[0]->focus();
    ASSERT_TRUE(tabs->any_tab_focused());
    // The second call names the tab that is already active, so it adds no entry. Focus follows to
    // tab 1 because a tab of this set had it before.
    tabs->set_active_tab(1, true);
    tabs->set_active_tab(1, true);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_TRUE(tabs->get_tabs()[1]->is_focused());
    EXPECT_EQ(selected(tabs), (std::vector<bool>{false, true, false}));

    // A click selects; the arrow keys move focus, which selects too.
    click_on(tabs->get_tabs()[2]);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    key(doc::Key::Left);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1}));
    EXPECT_TRUE(tabs->get_tabs()[1]->is_focused());

    // Neither index names a tab. Together the two calls add a single -1 and leave no tab marked.
    tabs->set_active_tab(7, true);
    tabs->set_active_tab(-1, true);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, -1}));
    EXPECT_EQ(selected(tabs), (std::vector<bool>{false, false, false}));
}

TEST_F(TabsTest, HidingTheActiveTabActivatesTheNextVisible) {
    TabSet* tabs = make_tabs(3);
    // Passing false makes the change silent, which is why no 1 appears in the list of changes at
    // the end.
    tabs->set_active_tab(1, false);
    tabs->set_tab_visible(1, false);
    EXPECT_EQ(tabs->get_active_tab(), 2);
    EXPECT_FALSE(tabs->get_tabs()[1]->is_enabled());
    EXPECT_EQ(tabs->get_tabs()[1]->get_display(), Display::None);

    tabs->set_tab_visible(1, true);
    tabs->set_active_tab(1, false);
    // Hiding tab 2 while tab 1 is active reports nothing. When tab 1 is hidden next, the search
    // finds tab 2 hidden as well and wraps round to tab 0.
    tabs->set_tab_visible(2, false);
    tabs->set_tab_visible(1, false);
    EXPECT_EQ(tabs->get_active_tab(), 0);
    tabs->set_tab_visible(0, false);
    EXPECT_EQ(tabs->get_active_tab(), -1);
    EXPECT_EQ(changes, (std::vector<int>{2, 0, -1}));
    tabs->set_tab_visible(5, false);
}

TEST_F(TabsTest, NextVisibleTabWraps) {
    TabSet* empty = make_tabs(0);
    EXPECT_EQ(empty->get_next_tab_in_direction(0, 1), -1);
    TabSet* tabs = make_tabs(3);
    struct Case {
        std::vector<bool> visible;
        int from, step, next;
    };
    // With one visible tab the search comes back to that tab, even when it is the starting point,
    // and with none it gives -1. The start may itself be hidden: from 0 with only tab 1 visible,
    // the answer is 1.
    const Case cases[] = {
        {{true, true, true}, 0, -1, 2},  {{true, true, true}, 2, 1, 0},    {{true, false, true}, 0, 1, 2},
        {{true, false, false}, 0, 1, 0}, {{true, false, false}, 0, -1, 0}, {{false, false, false}, 0, 1, -1},
        {{false, true, false}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // All three flags are set for each row, so no row depends on the one before it.
        for (size_t i = 0; i < 3; ++i)
            tabs->get_tabs()[i]->set_visible(c.visible[i]);
        EXPECT_EQ(tabs->get_next_tab_in_direction(c.from, c.step), c.next) << c.from << " by " << c.step;
    }
}

TEST_F(TextInputTest, TypingReportsTheTextAndSetTextDoesNot) {
    auto* input = context.create_element<TextInput>(root, true);
    input->set_position(Position::Absolute);
    input->set_top(100, Unit::Px);
    input->set_width(300, Unit::Px);
    std::vector<std::string> texts;
    std::vector<bool> focus;
    input->add_text_changed_callback([&](const std::string& text) { texts.push_back(text); });
    input->set_focus_callback([&](bool on) { focus.push_back(on); });
    // Text set by the program appears in the field but must not reach the callback; only the
    // typing below does.
    input->set_text("ab");
    EXPECT_EQ(input->get_input_text(), "ab");
    EXPECT_TRUE(texts.empty());
    step();

    click_on(input);
    EXPECT_EQ(focus, (std::vector<bool>{true}));
    EXPECT_TRUE(input->is_style_enabled("focus"));
    context.close();
    main_context().process_text_input("c");
    context.open();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(input->get_text(), texts.back());
    // Where the letter lands depends on the caret the click has placed, so the test looks for it
    // anywhere in the text.
    EXPECT_NE(texts.back().find('c'), std::string::npos);
}

// Away from the keyboard, accept opens the on-screen keyboard with the
// full layout; its result reaches the field and the callbacks.
TEST_F(TextInputTest, AcceptOpensTheOnScreenKeyboardAwayFromTheKeyboard) {
    std::vector<MenuAction> bubbled;
    auto* holder = context.create_element<ActionSink>(root, &bubbled);
    auto* input = context.create_element<TextInput>(holder, false);
    EXPECT_EQ(*input->get_base()->attribute("type"), "password");
    input->set_text("secret");
    std::vector<std::string> texts;
    input->add_text_changed_callback([&](const std::string& text) { texts.push_back(text); });

    // On the keyboard accept types nothing and opens nothing.
    input->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Accept}});
    input->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Back}});
    EXPECT_FALSE(is_keyboard_open());
    EXPECT_TRUE(bubbled.empty());

    set_touch_only_check([] { return true; });
    input->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Accept}});
    ASSERT_TRUE(is_keyboard_open());
    context.close();
    // The underscore is the keyboard's caret mark and not part of the text.
    EXPECT_EQ(keyboard_field(), "secret_");
    EXPECT_EQ(subtree_text(keyboard_parts().title->get_base()), "Type");
    EXPECT_NE(keyboard_parts().shift_key, nullptr);
    context.open();
    // In touch-only mode Back is passed on to the parent, while Apply still stops at the field.
    input->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Back}});
    input->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Apply}});
    EXPECT_EQ(bubbled, (std::vector<MenuAction>{MenuAction::Back}));

    context.close();
    // Six deletions remove the six letters of "secret". With the field empty, the first letter
    // typed becomes a capital, which gives "Changed".
    for (int i = 0; i < 6; ++i)
        click_element(special_key("Delete"));
    type_keys("changed");
    click_element(special_key("Done"));
    context.open();
    EXPECT_FALSE(is_keyboard_open());
    EXPECT_EQ(input->get_text(), "Changed");
    EXPECT_EQ(input->get_input_text(), "Changed");
    // The callback runs once with the finished text, not once per key.
    EXPECT_EQ(texts, (std::vector<std::string>{"Changed"}));

    // A keyboard that finishes after its field is gone changes nothing.
    input->handle_event({EventType::MenuAction, EventMenuAction{MenuAction::Accept}});
    // The keyboard is still open for this field when the field is destroyed, and `input` must not
    // be used after this point. Done then has no field to write to, so the count stays at one.
    context.destroy_resource(input);
    context.close();
    type_keys("late");
    click_element(special_key("Done"));
    context.open();
    EXPECT_EQ(texts.size(), 1u);
}
