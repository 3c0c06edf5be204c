// The rows of the controls page: one row per console-controller input with
// its name and game meaning, its two binding slots and a button that clears
// the input or resets it to its default; the wrappers that group rows into
// sections; and the invisible margin box that scrolls a row into view with
// room around it. The product gives inputs their meanings at start-up.
#pragma once

#include <dideveui/ui_element.hpp>

#include <dideveinput/input_types.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace dideveui {

class BindingButton;
class IconButton;
class Label;

// One input as the controls page shows it.
struct GameInputContext {
    std::string name;
    std::string description;
    dideveinput::GameInput input;
    // The row clears the input rather than resetting it to its default.
    bool clearable;
};

struct GameInputSection {
    std::string name;
    std::vector<GameInputContext> contexts;
};

// Meanings are set during start-up, before the settings UI exists, and only
// read afterwards.
void set_game_input_meaning(dideveinput::GameInput input, const std::string& meaning);
// The empty text for an input without a meaning.
const std::string& get_game_input_meaning(dideveinput::GameInput input);

class ScrollBuffer : public Element {
public:
    ScrollBuffer(ResourceId id, Element* parent, float buffer_size);
    std::string_view get_type_name() override { return "ScrollBuffer"; }
};

class GameInputRowsWrapper : public Element {
public:
    GameInputRowsWrapper(ResourceId id, Element* parent, const std::string& title, bool menu_inputs);
    std::string_view get_type_name() override { return "GameInputRowsWrapper"; }

    bool menu_inputs;
};

class GameInputRow : public Element {
public:
    using BindCallback = std::function<void(dideveinput::GameInput, int)>;
    // The flag is true for reset to default, false for clear.
    using ClearOrResetCallback = std::function<void(dideveinput::GameInput, bool)>;

    GameInputRow(ResourceId id, Element* parent, const GameInputContext& context, std::function<void()> on_hover,
                 BindCallback on_bind, ClearOrResetCallback on_clear_or_reset);

    void set_lit(bool lit);
    // Slot 0 then slot 1.
    void update_bindings(const std::vector<dideveinput::InputField>& bindings);
    void focus_on_first_binding();
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "GameInputRow"; }

    dideveinput::GameInput get_input() const { return input; }
    const std::vector<BindingButton*>& get_binding_buttons() const { return binding_buttons; }
    IconButton* get_icon_button() const { return icon_button; }
    Label* get_name_label() const { return name_label; }
    Label* get_meaning_label() const { return meaning_label; }
    ScrollBuffer* get_scroll_buffer() const { return scroll_buffer; }

private:
    dideveinput::GameInput input;
    std::array<dideveinput::InputField, 2> shown_bindings{};
    ScrollBuffer* scroll_buffer = nullptr;
    std::vector<BindingButton*> binding_buttons;
    std::function<void()> on_hover;
    Label* name_label = nullptr;
    Label* meaning_label = nullptr;
    IconButton* icon_button = nullptr;
};

} // namespace dideveui
