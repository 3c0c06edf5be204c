/*
 * Builds the rows that show a game input with its name, an optional meaning, two binding buttons
 * and a button to clear or reset it. Meanings live in one shared map that a row reads only while
 * it is constructed, so they must be set before the rows are made. Presses go out through the
 * callbacks given by the owner, and new bindings come back through update_bindings(). Focus on any
 * of the row's buttons lights the whole row and is reported like a hover.
 */
#include <dideveui/game_input_rows.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_binding_button.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_label.hpp>

#include <map>

namespace dideveui {

namespace {

using C = theme::color;
using T = theme::Typography;

constexpr uint32_t row_events = event_mask(EventType::Focus) | event_mask(EventType::Hover);
constexpr float row_scroll_buffer = 16;

// Created on first use, so that meanings may be set from any start-up code.
std::map<int, std::string>& meanings() {
    static std::map<int, std::string> store;
    return store;
}

} // namespace

void set_game_input_meaning(dideveinput::GameInput input, const std::string& meaning) {
    // Setting an input again replaces its earlier meaning.
    meanings()[static_cast<int>(input)] = meaning;
}

const std::string& get_game_input_meaning(dideveinput::GameInput input) {
    // Gives inputs without a meaning something lasting to refer to, since the method returns a
    // reference. The lookup uses find() so that asking adds no entry to the map.
    static const std::string none;
    const auto& store = meanings();
    auto found = store.find(static_cast<int>(input));
    return found == store.end() ? none : found->second;
}

// An invisible box that reaches beyond its parent on every side by the buffer size. Being
// absolute, it takes no room in the layout, and it lets the pointer through to the row.
ScrollBuffer::ScrollBuffer(ResourceId id, Element* parent, float buffer_size) : Element(id, parent, 0, "div", false) {
    set_position(Position::Absolute);
    set_inset(-buffer_size);
    set_pointer_events(PointerEvents::None);
}

GameInputRowsWrapper::GameInputRowsWrapper(ResourceId id, Element* parent, const std::string& title, bool menu_inputs)
    : Element(id, parent, 0, "div", false), menu_inputs(menu_inputs) {
    set_display(Display::Block);
    // An untitled group is a bare block, with neither a label nor the label's margins.
    if (title.empty())
        return;
    auto* label = get_current_context().create_element<Label>(this, title, T::Caption);
    label->set_text_transform(TextTransform::Uppercase);
    label->set_margin_top(30);
    label->set_margin_left(36);
    label->set_margin_bottom(9);
    label->set_color(Color{143, 239, 245, 255});
}

GameInputRow::GameInputRow(ResourceId id, Element* parent, const GameInputContext& context,
                           std::function<void()> on_hover, BindCallback on_bind, ClearOrResetCallback on_clear_or_reset)
    : Element(id, parent, row_events, "div", false), input(context.input), on_hover(std::move(on_hover)) {
    ContextId ui = get_current_context();
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex_direction(FlexDirection::Row);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::SpaceBetween);
    set_width(100, Unit::Percent);
    set_height(72);
    set_padding_right(18);
    set_padding_left(36);
    set_gap(18);
    set_border_bottom_width(1.5f);
    set_border_bottom_color(C::BorderSoft);
    set_background_color(C::Transparent);
    set_debug_name("GameInputRow (" + context.name + ")");

    auto* left = ui.create_element<Element>(this, 0u, "div", false);
    left->set_display(Display::Flex);
    left->set_align_items(AlignItems::Center);
    left->set_flex_grow(1);
    left->set_flex_shrink(1);
    left->set_overflow(Overflow::Hidden);
    left->set_gap(12);
    name_label = ui.create_element<Label>(left, upper_text(context.name), T::Heading);
    name_label->set_white_space(WhiteSpace::NoWrap);
    name_label->set_color(C::Text);
    const std::string& meaning = get_game_input_meaning(input);
    // Without a meaning no label is made, which is why set_lit() checks the pointer before
    // colouring it.
    if (!meaning.empty()) {
        meaning_label = ui.create_element<Label>(left, "\xC2\xB7 " + meaning, T::Heading);
        meaning_label->set_white_space(WhiteSpace::NoWrap);
        meaning_label->set_color(C::TextDim);
    }

    auto* slots = ui.create_element<Element>(this, 0u, "div", false);
    slots->set_display(Display::Flex);
    slots->set_position(Position::Relative);
    slots->set_flex_grow(0);
    slots->set_flex_shrink(0);
    slots->set_flex_direction(FlexDirection::Row);
    slots->set_align_items(AlignItems::Center);
    slots->set_gap(12);
    // Slots are numbered 0 and 1, and that number is what on_bind receives.
    for (int slot = 0; slot < 2; ++slot) {
        auto* button = ui.create_element<BindingButton>(slots, "");
        // A local copy lets the callback hold the input by value rather than reach it through the
        // row.
        dideveinput::GameInput bound = input;
        button->add_pressed_callback([on_bind, bound, slot] { on_bind(bound, slot); });
        button->focus_callback = [this](bool focused) { set_lit(focused); };
        button->set_debug_name("BindingButton (" + context.name + " Binding " + std::to_string(slot) + ")");
        binding_buttons.push_back(button);
    }
    binding_buttons[0]->set_as_primary_focus(true);

    // One button serves both purposes: a clearable input gets the trash icon and reports false,
    // any other gets the reset icon and reports true.
    bool reset = !context.clearable;
    icon_button = ui.create_element<IconButton>(this, reset ? "icons/Reset.svg" : "icons/Trash.svg",
                                                ButtonStyle::Neutral, IconButtonSize::Medium);
    dideveinput::GameInput cleared = input;
    icon_button->add_pressed_callback([on_clear_or_reset, cleared, reset] { on_clear_or_reset(cleared, reset); });
    icon_button->set_kit_quiet(33);
    icon_button->focus_callback = [this](bool focused) { set_lit(focused); };

    scroll_buffer = ui.create_element<ScrollBuffer>(this, row_scroll_buffer);
}

// Runs from the focus callbacks of the binding buttons and the icon button, so the row's look
// follows whichever of them has the focus.
void GameInputRow::set_lit(bool lit) {
    set_background_color(lit ? C::Primary : C::Transparent);
    name_label->set_color(lit ? C::SecondaryL : C::Text);
    if (meaning_label != nullptr)
        meaning_label->set_color(lit ? C::SecondaryL : C::TextDim);
    if (!lit)
        return;
    // Moving here by keys tells the owner the same as pointing with the mouse does in
    // process_event().
    if (on_hover)
        on_hover();
    // Scrolls to the buffer instead of the row, so that 16 dp around the row come into view with
    // it.
    scroll_buffer->scroll_into_view(false);
}

void GameInputRow::update_bindings(const std::vector<dideveinput::InputField>& bindings) {
    // Stops at the shorter of the two lists: a single binding leaves the second button as it was,
    // and a third would be ignored.
    for (size_t slot = 0; slot < bindings.size() && slot < binding_buttons.size(); ++slot) {
        // Comes before the comparison, because a button must leave its binding state even when the
        // binding turns out unchanged.
        binding_buttons[slot]->set_is_binding(false);
        if (bindings[slot] == shown_bindings[slot])
            continue;
        binding_buttons[slot]->set_binding(bindings[slot].to_string());
        // Remembered so that the next call rebuilds a button's content only for a binding that
        // differs.
        shown_bindings[slot] = bindings[slot];
    }
}

void GameInputRow::focus_on_first_binding() {
    if (!binding_buttons.empty())
        binding_buttons[0]->focus();
}

void GameInputRow::process_event(const Event& event) {
    if (event.type == EventType::Hover && std::get<EventHover>(event.variant).active && on_hover)
        on_hover();
}

} // namespace dideveui
