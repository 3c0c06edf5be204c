// Option rows: one row per option of a configuration on a settings page,
// with the option's name on the left and its control on the right. A row
// never writes the configuration: it reports edits through its value-change
// callback and focus or hover through its hover callback, and re-reads the
// configuration when the page asks it to update.
#pragma once

#include <dideveui/ui_element.hpp>

#include <dideve/config/config.hpp>

#include <cstddef>
#include <functional>
#include <string>

namespace dideveui {

// Only pointers to these types appear below, so forward declarations are enough. Code that calls
// into a control through one of the getters must include that control's own header.
class Button;
class Label;
class Radio;
class Slider;
class TextInput;
class Toggle;

using OptionValueCallback = std::function<void(const std::string&, dideve::config::ConfigValueVariant)>;
using OptionHoverCallback = std::function<void(const std::string&)>;

// Abstract base of the row kinds below: it holds the option's identity, the configuration, the
// callbacks and the name label, while each subclass adds its control. An edit travels out through
// value_changed, the page writes it, and update_value then brings the stored result back to the
// control.
class ConfigOptionElement : public Element {
public:
    // The configuration is kept as a pointer, not copied, so it must outlive the row.
    ConfigOptionElement(ResourceId id, Element* parent, const std::string& option_id, size_t option_index,
                        const dideve::config::Config* config, OptionValueCallback value_changed,
                        OptionHoverCallback hovered);
    ~ConfigOptionElement() override;

    // Pure virtual, so the base constructor cannot reach a subclass's version; the control does
    // not exist yet at that point either.
    virtual void update_value() = 0;
    virtual void update_disabled() = 0;

    // Not virtual, unlike the two updates above: hiding concerns the row as a whole, whichever
    // control it holds.
    void update_hidden();
    // The temporary value while the configuration waits for Apply, the
    // stored one otherwise.
    dideve::config::ConfigValueVariant get_value() const;
    bool get_disabled() const;
    bool get_hidden() const;
    void set_row_lit(bool lit);
    // None of the row kinds below overrides this, so events sent to any of them arrive here.
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "ConfigOptionElement"; }
    Label* get_name_label() const { return name_label; }
    const std::string& get_option_id() const { return option_id; }
    // Shows the row's help, as its focus does.
    void describe() { hovered(option_id); }

protected:
    // The focus handling the row gives its control.
    void control_focused(bool focused);
    const dideve::config::ConfigOption& option() const;

    std::string option_id;
    // Passed in beside option_id, so the caller must give an id and an index that belong to the
    // same option.
    size_t option_index;
    // Pointer to const: the row can read the configuration through it but cannot store an edit.
    const dideve::config::Config* config;
    OptionValueCallback value_changed;
    // describe() calls this without testing it, and an empty std::function throws
    // std::bad_function_call, so a row needs a callable one.
    OptionHoverCallback hovered;
    Label* name_label = nullptr;
};

// Shares its name with the configuration's enum option type. Inside this class the bare name means
// the row, so the other must be written with its dideve::config qualifier.
class ConfigOptionEnum : public ConfigOptionElement {
public:
    ConfigOptionEnum(ResourceId id, Element* parent, const std::string& option_id, size_t option_index,
                     const dideve::config::Config* config, OptionValueCallback value_changed,
                     OptionHoverCallback hovered);
    void update_value() override;
    void update_disabled() override;
    void update_enum_details();
    void update_enum_disabled();
    std::string_view get_type_name() override { return "ConfigOptionEnum"; }
    Radio* get_radio() const { return radio; }
    Label* get_details() const { return details; }

private:
    // Gives the option as its enum type, so it only makes sense for a row built on an enum option.
    const dideve::config::ConfigOptionEnum& choices() const;

    Radio* radio = nullptr;
    Label* details = nullptr;
};

class ConfigOptionNumber : public ConfigOptionElement {
public:
    ConfigOptionNumber(ResourceId id, Element* parent, const std::string& option_id, size_t option_index,
                       const dideve::config::Config* config, OptionValueCallback value_changed,
                       OptionHoverCallback hovered);
    void update_value() override;
    void update_disabled() override;
    std::string_view get_type_name() override { return "ConfigOptionNumber"; }
    Slider* get_slider() const { return slider; }

private:
    Slider* slider = nullptr;
};

class ConfigOptionString : public ConfigOptionElement {
public:
    ConfigOptionString(ResourceId id, Element* parent, const std::string& option_id, size_t option_index,
                       const dideve::config::Config* config, OptionValueCallback value_changed,
                       OptionHoverCallback hovered);
    void update_value() override;
    void update_disabled() override;
    std::string_view get_type_name() override { return "ConfigOptionString"; }
    TextInput* get_text_input() const { return text_input; }

private:
    TextInput* text_input = nullptr;
};

class ConfigOptionAction : public ConfigOptionElement {
public:
    ConfigOptionAction(ResourceId id, Element* parent, const std::string& option_id, size_t option_index,
                       const dideve::config::Config* config, OptionValueCallback value_changed,
                       OptionHoverCallback hovered, const std::string& text);
    // An action has no value to show. The empty body is still needed, since without an override
    // the class would stay abstract and could not be created.
    void update_value() override {}
    void update_disabled() override;
    std::string_view get_type_name() override { return "ConfigOptionAction"; }
    Button* get_button() const { return button; }

private:
    Button* button = nullptr;
};

class ConfigOptionBool : public ConfigOptionElement {
public:
    ConfigOptionBool(ResourceId id, Element* parent, const std::string& option_id, size_t option_index,
                     const dideve::config::Config* config, OptionValueCallback value_changed,
                     OptionHoverCallback hovered);
    void update_value() override;
    void update_disabled() override;
    // Takes the state as an argument instead of reading the configuration, so a caller can show a
    // state it already has in hand.
    void show_state(bool checked);
    std::string_view get_type_name() override { return "ConfigOptionBool"; }
    Toggle* get_toggle() const { return toggle; }
    Label* get_state_label() const { return state_label; }

private:
    Toggle* toggle = nullptr;
    Label* state_label = nullptr;
    // The base class has no focus flag of its own, so this row keeps one.
    bool focused = false;
};

} // namespace dideveui
