/*
 * Drives the one shared prompt through its kinds, its buttons, the Back action, the Return key and
 * its scoreline, and checks which callback runs and what is shown. Tests open a prompt with a
 * service call, act on the elements from prompt_parts() and compare counters raised by the
 * callbacks. The central rule is that a prompt's cancel action runs at most once: on its button,
 * on a close, or when another prompt replaces it, but not after confirming or going Back. The
 * element pointers belong to one build of the prompt context, so they are fetched again whenever
 * that context is rebuilt.
 */
#include "prompt_elements.hpp"
#include "prompt_test_support.hpp"
#include "widget_test_support.hpp"

#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;

namespace {

struct PromptTest : ::testing::Test {
    void SetUp() override {
        ensure_prompt_context();
        parts = prompt_parts();
    }
    void TearDown() override {
        // A counted prompt left open holds callbacks that capture this fixture. Closing it here
        // runs the cancel action while the counters still exist and leaves nothing shown for the
        // next test.
        close_prompt();
        frame(parts.context);
    }
    // Runs a frame before reading, so the text reflects the latest change. Button labels come back
    // in capitals: "Yes" is read as "YES".
    std::string text(Element* element) {
        frame(parts.context);
        return subtree_text(element->get_base());
    }
    // The displays of the button row, the confirm and the cancel button.
    std::vector<Display> buttons() {
        return {parts.button_row->get_display(), parts.confirm_button->get_display(),
                parts.cancel_button->get_display()};
    }
    // The last argument chooses the first focus: true gives it to the cancel button, false to the
    // confirm button.
    void open_counted_choice() {
        open_choice_prompt(
            "Quit?", "Leave the game now", "Yes", "No", [this] { ++confirms; }, [this] { ++cancels; },
            ButtonStyle::Danger, ButtonStyle::Secondary, true);
    }
    PromptParts parts{};
    int confirms = 0;
    int cancels = 0;
};

constexpr Display none = Display::None;
constexpr Display flex = Display::Flex;

TEST_F(PromptTest, EachKindShowsItsTextsAndButtons) {
    open_counted_choice();
    EXPECT_TRUE(is_prompt_open());
    EXPECT_EQ(text(parts.title), "Quit?");
    EXPECT_EQ(text(parts.text), "Leave the game now");
    EXPECT_EQ(text(parts.confirm_button), "YES");
    EXPECT_EQ(text(parts.cancel_button), "NO");
    EXPECT_EQ(buttons(), (std::vector<Display>{flex, flex, flex}));
    EXPECT_EQ(parts.context.get_autofocus_element(), parts.cancel_button);

    // Replacing a shown prompt runs its cancel action once and keeps the
    // prompt shown; the one button of an information prompt is the cancel
    // button.
    int infos = 0;
    open_info_prompt(
        "Saved", "Your season is saved", "Ok", [&] { ++infos; }, ButtonStyle::Primary);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 0);
    EXPECT_TRUE(is_prompt_open());
    EXPECT_EQ(text(parts.cancel_button), "OK");
    EXPECT_EQ(buttons(), (std::vector<Display>{flex, none, flex}));
    EXPECT_EQ(parts.context.get_autofocus_element(), parts.cancel_button);

    // A notification replaces the information prompt, which runs that prompt's action and brings
    // infos to 1. It has no buttons, so the whole row is hidden too.
    open_notification("Connecting", "Waiting for the other player");
    EXPECT_EQ(infos, 1);
    EXPECT_EQ(text(parts.title), "Connecting");
    EXPECT_EQ(buttons(), (std::vector<Display>{none, none, none}));
    EXPECT_TRUE(is_prompt_open());
}

TEST_F(PromptTest, CloseRunsTheCancelActionOnlyWhenShown) {
    // Closing with nothing shown does nothing; only the close of the open prompt counts, so
    // cancels ends at 1 after three calls.
    close_prompt();
    open_counted_choice();
    close_prompt();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 0);
    EXPECT_FALSE(is_prompt_open());
    close_prompt();
    EXPECT_EQ(cancels, 1);
}

TEST_F(PromptTest, ConfirmingDropsTheCancelAction) {
    open_counted_choice();
    press_prompt_button(parts.confirm_button);
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(is_prompt_open());
    // A late close, or the next prompt, must not run the confirmed
    // prompt's cancel action.
    close_prompt();
    open_notification("Next", "");
    EXPECT_EQ(cancels, 0);

    // The cancel button uses up the action as well, so the close that follows leaves cancels at 1.
    open_counted_choice();
    press_prompt_button(parts.cancel_button);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(is_prompt_open());
    close_prompt();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(confirms, 1);
}

TEST_F(PromptTest, PromptOpenedByTheConfirmActionStaysShown) {
    int infos = 0;
    // The confirm action opens the next prompt from inside the button press. The old prompt has to
    // be hidden before the action runs, or hiding it afterwards would take the new one away.
    // Opening the new one must not count as replacing the old one either, so cancels stays 0.
    open_choice_prompt(
        "Delete?", "The save is lost", "Delete", "Keep",
        [&] {
            open_info_prompt(
                "Deleted", "", "Ok", [&] { ++infos; }, ButtonStyle::Primary);
        },
        [this] { ++cancels; }, ButtonStyle::Danger, ButtonStyle::Secondary, false);
    EXPECT_EQ(parts.context.get_autofocus_element(), parts.confirm_button);
    press_prompt_button(parts.confirm_button);
    EXPECT_TRUE(is_prompt_open());
    EXPECT_EQ(text(parts.title), "Deleted");
    EXPECT_EQ(cancels, 0);
    press_prompt_button(parts.cancel_button);
    EXPECT_EQ(infos, 1);
    EXPECT_FALSE(is_prompt_open());
}

TEST_F(PromptTest, BackActionHidesWithoutRunningEitherAction) {
    open_counted_choice();
    prompt_menu_action(MenuAction::Back, parts.confirm_button);
    EXPECT_FALSE(is_prompt_open());
    // Back has already dropped both actions, so this close finds nothing to run. The counters only
    // go up, so a sum of 0 means that neither ran.
    close_prompt();
    EXPECT_EQ(confirms + cancels, 0);

    open_notification("Connecting", "");
    prompt_menu_action(MenuAction::Back, parts.cancel_button);
    EXPECT_FALSE(is_prompt_open());
}

// Return, which a controller's accept button sends too, presses the focused
// button once.
TEST_F(PromptTest, AcceptPressesTheFocusedButton) {
    // The counters carry over between the rounds: confirming gives 1 and 0, then cancelling gives
    // 1 and 1.
    for (auto [focused, expected_confirms, expected_cancels] :
         {std::tuple{parts.confirm_button, 1, 0}, std::tuple{parts.cancel_button, 1, 1}}) {
        open_counted_choice();
        frame(parts.context);
        parts.context.open();
        focused->get_base()->focus();
        parts.context.close();
        // The key goes to the main context and not to the button, so the test covers the way from
        // there to the focused element of the prompt.
        main_context().process_key_down(doc::Key::Return);
        EXPECT_FALSE(is_prompt_open());
        EXPECT_EQ(confirms, expected_confirms);
        EXPECT_EQ(cancels, expected_cancels);
    }
}

TEST_F(PromptTest, ScorelineLabels) {
    struct Case {
        std::string scoreline;
        std::vector<std::string> labels;
        std::string detail;
    };
    // The first comma ends the score part and the rest is the detail, further commas included. A "
    // - " splits the score part into three labels, with numbers beside the dash joining the middle
    // one: "Bears 14 - 7 Hawks" gives "Bears", "14 - 7" and "Hawks". Without a dash the part stays
    // one label.
    const std::vector<Case> cases = {
        {"Bears 14 - 7 Hawks, 2nd, 4:05 left", {"Bears", "14 - 7", "Hawks"}, "2nd, 4:05 left"},
        {"A - B", {"A", "-", "B"}, ""},
        {"Bears 14", {"Bears 14"}, ""},
        {"Final, Overtime", {"Final"}, "Overtime"},
    };
    open_notification("Score", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scoreline);
        // Each call replaces the labels of the one before, so all cases can share one open prompt.
        set_prompt_scoreline(c.scoreline);
        frame(parts.context);
        EXPECT_EQ(parts.scoreline_box->get_display(), flex);
        std::vector<std::string> labels;
        for (const auto& child : parts.score_row->get_base()->children())
            labels.push_back(subtree_text(child.get()));
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(text(parts.score_detail), c.detail);
        EXPECT_EQ(parts.score_detail->get_display(), c.detail.empty() ? none : Display::Block);
    }
    set_prompt_scoreline("");
    EXPECT_EQ(parts.scoreline_box->get_display(), none);
    set_prompt_scoreline("A - B");
    // Opening another prompt clears the scoreline, so a score cannot show under an unrelated
    // title.
    open_notification("Other", "");
    EXPECT_EQ(parts.scoreline_box->get_display(), none);
}

TEST_F(PromptTest, DecoratorTakesTheCardsFrame) {
    // Undecorated: the title's holder is its band and the card carries the
    // frame.
    doc::Element* holder = parts.title->get_base()->parent();
    doc::Element* card = holder->parent();
    EXPECT_EQ(holder->local_property(P::MinHeight)->number(), 96.0f);
    EXPECT_NE(card->local_property(P::BorderTopWidth), nullptr);
    EXPECT_NE(card->local_property(P::BackgroundColor), nullptr);

    std::vector<std::string> kinds;
    // The decorator returns a new child of the panel, and the content is built inside that child.
    // This adds one level below the card and one below the title's holder, hence the doubled
    // parent() calls further down.
    set_panel_decorator([&](ContextId context, Element* panel, const std::string& kind) {
        kinds.push_back(kind);
        return context.create_element<Element>(panel, 0u, "div", false);
    });
    init_prompt_context();
    set_panel_decorator({});
    PromptParts decorated = prompt_parts();
    holder = decorated.title->get_base()->parent()->parent();
    card = holder->parent()->parent();
    EXPECT_EQ(kinds, (std::vector<std::string>{"prompt", "prompt_title"}));
    EXPECT_EQ(holder->local_property(P::MinHeight)->number(), 96.0f);
    // The decorator supplies the frame, so the card sets no border or background of its own.
    EXPECT_EQ(card->local_property(P::BorderTopWidth), nullptr);
    EXPECT_EQ(card->local_property(P::BackgroundColor), nullptr);
    // Later prompts are built without it.
    EXPECT_EQ(decorate_panel(decorated.context, decorated.button_row, "modal"), decorated.button_row);
    // Rebuilds the plain prompt for the tests that follow and refreshes parts, which TearDown
    // still uses.
    init_prompt_context();
    parts = prompt_parts();
}

// A title that wraps onto three lines makes its band taller: the text
// starts below the title's last line, not under it.
TEST_F(PromptTest, LongTitlesPushTheTextDown) {
    open_info_prompt(
        "Graphics options have unapplied changes that wait for you", "Apply or discard them", "Ok", [] {},
        ButtonStyle::Primary);
    frame(parts.context);
    const doc::Rect title = parts.title->get_base()->absolute_border_box();
    const doc::Rect text = parts.text->get_base()->absolute_border_box();
    // Without this check a title that fits on one line would pass the next comparison and prove
    // nothing about wrapping.
    EXPECT_GT(title.height, 2 * 66.0f) << "the title wraps";
    EXPECT_GE(text.y, title.y + title.height);
}

// Event handling holds the UI state lock when it reaches the prompt; other
// threads open and close prompts at the same time.
TEST_F(PromptTest, PromptOperationsAndUiHandlingShareOneLockOrder) {
    // If one thread took the prompt's lock before the UI state lock and the other took them the
    // other way round, each could wait for the other for good. Such a mistake shows as a hang, not
    // as a failed expectation.
    std::atomic<bool> done{false};
    std::thread opener([&] {
        for (int i = 0; i < 300; ++i) {
            open_info_prompt(
                "Saving", "", "Ok", [] {}, ButtonStyle::Primary);
            close_prompt();
        }
        done = true;
    });
    // Keeps contending until the opener has finished its 300 rounds, calling close_prompt() with
    // the UI state lock already held by this thread.
    while (!done) {
        std::lock_guard ui(ui_state_mutex);
        close_prompt();
    }
    opener.join();
    EXPECT_FALSE(is_prompt_open());
}

} // namespace
