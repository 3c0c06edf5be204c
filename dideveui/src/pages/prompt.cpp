/*
 * Runs a single modal prompt whose elements are built once by init_prompt_context and refilled for
 * each question, notice or message. The opening functions pass a PromptContent to
 * open_prompt_locked, which stores the two actions in the shared state and shows the context. A
 * button press then goes through end_prompt, the back action through dismiss_prompt, and a caller
 * can use close_prompt; these three hide the prompt and let waiting messages follow. Before
 * init_prompt_context has run, messages are kept for later, while other prompts are dropped.
 */
#include "prompt_elements.hpp"
#include "scoped_context.hpp"

#include <dideveui/program_config.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/ui_state.hpp>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <utility>

namespace dideveui {

namespace {

using C = theme::color;
using T = theme::Typography;

constexpr ContextId no_context{0xFFFFFFFF};

// The element pointers are null until build_card fills them, and context is no_context until
// init_prompt_context sets it.
struct PromptState {
    ContextId context = no_context;
    Label* title = nullptr;
    Label* text = nullptr;
    Element* button_row = nullptr;
    Element* scoreline_box = nullptr;
    Element* score_row = nullptr;
    Label* score_detail = nullptr;
    Button* confirm_button = nullptr;
    Button* cancel_button = nullptr;
    std::function<void()> confirm_action;
    std::function<void()> cancel_action;
    // Counts the prompts opened and ended, so that a confirm or cancel
    // step whose action returns after another prompt has opened leaves
    // that prompt shown.
    uint64_t generation = 0;
    // Messages wait here while another prompt asks its question, and
    // before the UI has started; `shown_messages` is the text of the
    // prompt shown when that is a message, to which a newer one is added.
    std::string pending_messages;
    std::string shown_messages;
    // Not recursive: the functions ending in _locked expect the caller to hold it and must not
    // lock it again.
    std::mutex mutex;
};

PromptState state;

// The UI state lock always comes first, as in UI event handling, where the
// card's back action and the buttons' steps run.
struct PromptLock {
    // Members are constructed in order of declaration and destroyed in reverse, so their order
    // here is the lock order. This mutex is recursive, so a thread that already holds it for UI
    // event handling can take it again.
    std::lock_guard<std::recursive_mutex> ui{ui_state_mutex};
    std::lock_guard<std::mutex> prompt{state.mutex};
};

// Choice shows both buttons, Notification neither. Info shows the cancel button alone, so its
// action is stored as the cancel action.
enum class PromptKind { Choice, Info, Notification };

// The texts are references, so the content has to be used up within the opening call; the actions
// are held by value and moved into the state.
struct PromptContent {
    PromptKind kind;
    const std::string& title;
    const std::string& text;
    const std::string& confirm_label;
    const std::string& cancel_label;
    std::function<void()> confirm_action;
    std::function<void()> cancel_action;
    ButtonStyle confirm_style;
    ButtonStyle cancel_style;
    bool focus_cancel;
};

Display shown_if(bool shown) { return shown ? Display::Flex : Display::None; }

void open_prompt_locked(PromptContent content) {
    // Before the UI has started there is nowhere to show a prompt.
    if (state.context == no_context)
        return;
    // Taken out before the new action overwrites it: a prompt replaced while shown counts as
    // cancelled, and its confirm action is dropped.
    std::function<void()> replaced = std::move(state.cancel_action);
    ++state.generation;
    state.shown_messages.clear();
    bool choice = content.kind == PromptKind::Choice;
    bool has_buttons = content.kind != PromptKind::Notification;
    {
        ScopedContext in_context(state.context);
        state.title->set_text(content.title);
        state.text->set_text(content.text);
        // Any score line belongs to the previous prompt, so set_prompt_scoreline has to be called
        // after the opening call, not before it.
        state.scoreline_box->set_display(Display::None);
        state.button_row->set_display(shown_if(has_buttons));
        state.confirm_button->set_display(shown_if(choice));
        state.cancel_button->set_display(shown_if(has_buttons));
        if (choice)
            state.confirm_button->set_text(content.confirm_label);
        if (has_buttons)
            state.cancel_button->set_text(content.cancel_label);
        state.confirm_action = std::move(content.confirm_action);
        state.cancel_action = std::move(content.cancel_action);
        if (choice)
            state.confirm_button->apply_button_style(content.confirm_style);
        if (has_buttons)
            state.cancel_button->apply_button_style(content.cancel_style);
    }
    // An Info prompt hides the confirm button, so the cancel button is chosen whatever
    // focus_cancel says; a Choice follows focus_cancel.
    bool focus_cancel = content.kind == PromptKind::Info || (choice && content.focus_cancel);
    Button* first_focus = focus_cancel ? state.cancel_button : state.confirm_button;
    state.context.set_autofocus_element(first_focus);
    if (is_context_shown(state.context)) {
        // The new question's first button takes the focus, as it would in
        // a prompt opened afresh.
        if (has_buttons) {
            ScopedContext in_context(state.context);
            first_focus->focus();
        }
        if (replaced)
            replaced();
    } else {
        show_context(state.context, "");
    }
}

void open_prompt(PromptContent content) {
    PromptLock lock;
    open_prompt_locked(std::move(content));
}

// Texts the user has not seen yet are not shown twice; a new one follows
// the others after a blank line.
void add_message(std::string& messages, const std::string& text) {
    // The search is for a substring, so a text contained in a longer one counts as present. "A"
    // then "B" gives A, a blank line and B; another "A" changes nothing.
    if (messages.find(text) != std::string::npos)
        return;
    messages += messages.empty() ? text : "\n\n" + text;
}

void open_message_locked(const std::string& text) {
    static const std::string button = "OK";
    std::string title;
    try {
        title = programconfig::get_program_name();
    } catch (const std::runtime_error&) {
        // A program that never named itself still shows its messages.
    }
    open_prompt_locked({PromptKind::Info, title, text, button, button, nullptr, nullptr, ButtonStyle::Primary,
                        ButtonStyle::Primary, true});
    // Set after the opening call, which clears it. Text in here marks the prompt as a message, to
    // which show_message may append.
    state.shown_messages = text;
}

// Once a prompt has gone, the messages that waited for it follow.
void open_pending_messages_locked() {
    if (state.pending_messages.empty() || state.context == no_context || is_context_shown(state.context))
        return;
    // The waiting messages share one prompt. A moved-from string has unspecified content, so it is
    // the clear that empties the queue.
    std::string text = std::move(state.pending_messages);
    state.pending_messages.clear();
    open_message_locked(text);
}

// The confirm and cancel steps: both actions leave the state, so that
// neither can run again for this prompt, and the action runs without the
// locks, free to open another prompt, which then stays shown.
void end_prompt(bool confirmed) {
    std::function<void()> action;
    uint64_t generation = 0;
    {
        PromptLock lock;
        std::function<void()> confirm = std::move(state.confirm_action);
        std::function<void()> cancel = std::move(state.cancel_action);
        // A moved-from std::function is not guaranteed to be empty, so both are set to null; a
        // second press then finds no action.
        state.confirm_action = nullptr;
        state.cancel_action = nullptr;
        action = confirmed ? std::move(confirm) : std::move(cancel);
        generation = ++state.generation;
    }
    // The card is still shown while the action runs, so a prompt opened by the action takes over
    // the card in place and finds no old cancel action to run.
    if (action)
        action();
    PromptLock lock;
    // If the count was 5 after the step above and the action opened a prompt, it is now 6 and that
    // prompt is left alone. If it is still 5, this prompt is hidden.
    if (state.generation == generation) {
        hide_context(state.context);
        state.shown_messages.clear();
        open_pending_messages_locked();
    }
}

Button* make_prompt_button(ContextId context, Element* row, ButtonStyle style, bool confirmed) {
    auto* button = context.create_element<Button>(row, "", style, ButtonSize::Size78);
    button->set_min_width(270);
    button->hide_focus_border();
    // Captures which step the button stands for, not an action: the same two buttons serve
    // successive prompts, and end_prompt reads the current actions from the state.
    button->add_pressed_callback([confirmed] { end_prompt(confirmed); });
    return button;
}

Element* make_box(ContextId context, Element* parent) {
    return context.create_element<Element>(parent, 0u, "div", false);
}

void build_card(ContextId context, Element* layer) {
    auto* card = context.create_element<PromptCard>(layer);
    card->set_position(Position::Relative);
    card->set_width(100, Unit::Percent);
    card->set_max_width(900);
    card->set_height_auto();
    card->set_margin_auto();
    // Returns the card itself when there is no decorator or it gives back null; the card then
    // needs its own border and background. Otherwise the content goes into the decorator's
    // element.
    Element* content = decorate_panel(context, card, "prompt");
    if (content == card) {
        card->set_border_width(theme::border::width);
        card->set_border_radius(theme::border::radius_lg);
        card->set_border_color(C::Border);
        // Opaque: the page under a question must not show through its text.
        card->set_background_color(C::ModalOverlay, 255);
    }
    content->set_display(Display::Flex);
    content->set_flex_direction(FlexDirection::Column);
    content->set_align_items(AlignItems::Stretch);
    content->set_padding(18);

    // A title of one line sits in a band 96 high; a longer one makes the
    // band taller instead of running over the text below it.
    Element* holder = make_box(context, content);
    holder->set_position(Position::Relative);
    holder->set_height_auto();
    holder->set_min_height(96);
    Element* title_box = decorate_panel(context, holder, "prompt_title");
    title_box->set_min_height(96);
    title_box->set_padding_top(12);
    title_box->set_padding_bottom(12);
    title_box->set_display(Display::Flex);
    title_box->set_align_items(AlignItems::Center);
    title_box->set_justify_content(JustifyContent::Center);

    state.title = context.create_element<Label>(title_box, "", T::DisplayLarge);
    state.title->set_font_size(66);
    state.title->set_color(C::Secondary);
    state.title->set_text_transform(TextTransform::Uppercase);
    state.title->set_text_align(TextAlign::Center);

    state.text = context.create_element<Label>(content, "", T::Body);
    state.text->set_margin(36);
    state.text->set_margin_bottom(12);
    state.text->set_color(C::TextDim);
    state.text->set_text_align(TextAlign::Center);

    Element* box = make_box(context, content);
    box->set_display(Display::None);
    box->set_flex_direction(FlexDirection::Column);
    box->set_align_items(AlignItems::Center);
    box->set_gap(6);
    box->set_margin_left(60);
    box->set_margin_right(60);
    box->set_margin_top(18);
    box->set_padding_top(18);
    box->set_padding_bottom(18);
    box->set_padding_left(27);
    box->set_padding_right(27);
    box->set_background_color(C::Background2);
    box->set_border_width(1.5f);
    box->set_border_color(C::BorderSoft);
    state.scoreline_box = box;

    state.score_row = make_box(context, box);
    state.score_row->set_display(Display::Flex);
    state.score_row->set_align_items(AlignItems::Center);
    state.score_row->set_gap(18);

    state.score_detail = context.create_element<Label>(box, "", T::Heading);
    state.score_detail->set_font_size(36);
    state.score_detail->set_font_weight(700);
    state.score_detail->set_color(C::SecondaryL);
    state.score_detail->set_text_transform(TextTransform::Uppercase);

    Element* row = make_box(context, content);
    row->set_display(Display::Flex);
    row->set_flex_direction(FlexDirection::Row);
    row->set_as_navigation_container(NavigationType::Horizontal);
    row->set_justify_content(JustifyContent::Center);
    row->set_align_items(AlignItems::Center);
    row->set_gap(36);
    row->set_padding(30);
    // Two buttons of at least 270 and the gap of 36 need 576 inside the padding; in a narrower row
    // the second button wraps to a new line.
    row->set_flex_wrap(FlexWrap::Wrap);
    row->set_row_gap(24);
    state.button_row = row;
    state.confirm_button = make_prompt_button(context, row, ButtonStyle::Primary, true);
    state.cancel_button = make_prompt_button(context, row, ButtonStyle::Secondary, false);
}

void add_score_label(ContextId context, const std::string& text, C colour) {
    auto* label = context.create_element<Label>(state.score_row, text, T::Heading);
    label->set_font_size(54);
    label->set_white_space(WhiteSpace::NoWrap);
    label->set_color(colour);
}

} // namespace

void init_prompt_context() {
    // A context that is open now is closed while the prompt's own is built, and opened again
    // afterwards; no_context means there is none to restore.
    ContextId previous = try_close_current_context();
    ContextId context = create_context();
    state.context = context;
    context.set_focus_always_shown(true);
    context.open();
    Element* outer = make_box(context, context.get_root_element());
    outer->set_display(Display::Flex);
    outer->set_flex_direction(FlexDirection::Column);
    outer->set_background_color(C::Transparent);

    Element* dimmer = make_box(context, outer);
    dimmer->set_background_color(C::BGOverlay);
    dimmer->set_position(Position::Absolute);
    dimmer->set_inset(0);

    Element* layer = make_box(context, outer);
    layer->set_display(Display::Flex);
    layer->set_position(Position::Absolute);
    layer->set_inset(0);
    layer->set_align_items(AlignItems::Center);
    layer->set_justify_content(JustifyContent::Center);
    build_card(context, layer);

    auto* hints = context.create_element<PromptHints>(outer);
    hints->set_position(Position::Absolute);
    hints->set_left(0);
    hints->set_right(0);
    hints->set_bottom(0);
    hints->set_height(64);
    hints->set_display(Display::Flex);
    hints->set_justify_content(JustifyContent::Center);
    hints->set_align_items(AlignItems::Center);
    hints->set_gap(45);
    // Starts the chain of updates: PromptHints queues the next one at the end of each, and the
    // first builds the hint row.
    hints->queue_update();
    context.close();
    if (previous != no_context)
        previous.open();
    PromptLock lock;
    open_pending_messages_locked();
}

void open_choice_prompt(const std::string& title, const std::string& text, const std::string& confirm_label,
                        const std::string& cancel_label, std::function<void()> confirm_action,
                        std::function<void()> cancel_action, ButtonStyle confirm_style, ButtonStyle cancel_style,
                        bool focus_cancel) {
    open_prompt({PromptKind::Choice, title, text, confirm_label, cancel_label, std::move(confirm_action),
                 std::move(cancel_action), confirm_style, cancel_style, focus_cancel});
}

// The action also runs when close_prompt ends the prompt or another prompt replaces it, but not on
// the back action, which drops it.
void open_info_prompt(const std::string& title, const std::string& text, const std::string& button_label,
                      std::function<void()> action, ButtonStyle style) {
    open_prompt(
        {PromptKind::Info, title, text, button_label, button_label, nullptr, std::move(action), style, style, true});
}

// With no buttons and no actions, it stays until close_prompt, the back action or another prompt
// ends it.
void open_notification(const std::string& title, const std::string& text) {
    static const std::string none;
    open_prompt({PromptKind::Notification, title, text, none, none, nullptr, nullptr, ButtonStyle::Primary,
                 ButtonStyle::Secondary, false});
}

// Ends a shown prompt as cancelled, so the cancel action runs, which dismiss_prompt leaves out.
// The raised generation tells an end_prompt whose action called this that its prompt is already
// gone.
void close_prompt() {
    PromptLock lock;
    if (state.context == no_context || !is_context_shown(state.context))
        return;
    std::function<void()> cancel = std::move(state.cancel_action);
    state.cancel_action = nullptr;
    state.confirm_action = nullptr;
    ++state.generation;
    if (cancel)
        cancel();
    hide_context(state.context);
    state.shown_messages.clear();
    open_pending_messages_locked();
}

void dismiss_prompt() {
    PromptLock lock;
    state.confirm_action = nullptr;
    state.cancel_action = nullptr;
    ++state.generation;
    hide_context(state.context);
    state.shown_messages.clear();
    open_pending_messages_locked();
}

void show_message(const std::string& text) {
    // Printed before any test, so the output has each message even if no prompt can show it yet;
    // the flush makes it appear at once.
    std::printf("[message] %s\n", text.c_str());
    std::fflush(stdout);
    if (text.empty())
        return;
    PromptLock lock;
    // A message prompt on show grows in place. Otherwise the text joins the queue, which opens at
    // once if no prompt is up, or else after the current one ends.
    if (!state.shown_messages.empty() && is_context_shown(state.context)) {
        add_message(state.shown_messages, text);
        ScopedContext in_context(state.context);
        state.text->set_text(state.shown_messages);
        return;
    }
    add_message(state.pending_messages, text);
    open_pending_messages_locked();
}

PromptParts prompt_parts() {
    // The values must follow the order of the fields in PromptParts; neighbours share types, so
    // two swapped ones would still compile.
    return {state.context,   state.title,        state.text,           state.button_row,   state.scoreline_box,
            state.score_row, state.score_detail, state.confirm_button, state.cancel_button};
}

bool is_prompt_open() { return state.context != no_context && is_context_shown(state.context); }

void set_prompt_scoreline(const std::string& scoreline) {
    PromptLock lock;
    if (state.context == no_context)
        return;
    ScopedContext in_context(state.context);
    // The labels are created anew on each call, so the old ones have to go first.
    state.score_row->clear_children();
    if (scoreline.empty()) {
        state.scoreline_box->set_display(Display::None);
        return;
    }
    // "Red 2-1 Blue, extra time" splits into the score "Red 2-1 Blue" and the detail "extra time".
    // Without a comma and space the whole text is the score and the detail stays empty.
    size_t split = scoreline.find(", ");
    std::string score = scoreline.substr(0, split);
    std::string detail = split == std::string::npos ? std::string() : scoreline.substr(split + 2);
    size_t first = score.find(' ');
    size_t last = score.rfind(' ');
    // Two separate spaces give three labels, here Red, 2-1 and Blue, the middle one taking all
    // between the first and last space. With one space first equals last, and with none it is
    // npos; the score is then a single label.
    if (first != std::string::npos && first < last) {
        add_score_label(state.context, score.substr(0, first), C::Text);
        add_score_label(state.context, score.substr(first + 1, last - first - 1), C::Secondary);
        add_score_label(state.context, score.substr(last + 1), C::Text);
    } else {
        add_score_label(state.context, score, C::Text);
    }
    state.score_detail->set_text(detail);
    state.score_detail->set_display(detail.empty() ? Display::None : Display::Block);
    state.scoreline_box->set_display(Display::Flex);
}

} // namespace dideveui
