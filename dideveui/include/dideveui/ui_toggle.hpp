// On/off switches: a rounded track with a round knob that slides to the
// right when switched on, and a variant with an icon at each end.
#pragma once

#include <dideveui/theme.hpp>
#include <dideveui/ui_element.hpp>

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace dideveui {

// Draws a switch whose knob position is a float kept apart from the checked flag, so the flag can
// change at once while the knob is still on its way. Changes run through one virtual method that
// carries separate choices for animating, forcing and notifying, and the icon variant overrides it
// to follow along. Colours come from two virtual theme getters, one for each state, and feed a
// grid of styles.
class PseudoBorder;
class FocusBorder;
class Svg;

enum class ToggleSize : uint32_t { Medium = 0, Large = 1 };

struct ToggleSizing {
    float width;
    float height;
    float knob_width;
    float knob_height;
    float inset;
};

// With the inset as the gap around the knob, the height adds up as 6 + 36 + 6 = 48, and the knob's
// left edge runs from 6 to 96 - 36 - 6 = 54.
inline constexpr ToggleSizing medium_toggle_sizing{96, 48, 36, 36, 6};
// The same sum holds here: 8 + 56 + 8 = 72 in height, with the left edge running from 8 to 144 -
// 56 - 8 = 80. Change the numbers of a row together.
inline constexpr ToggleSizing large_toggle_sizing{144, 72, 56, 56, 8};

struct ToggleColorTheme {
    theme::color border;
    theme::color hover_background;
    theme::color knob;
    theme::color disabled_knob;
};

// The values follow the field order of ToggleColorTheme. The last two are equal, so the knob keeps
// its colour when a switched-off toggle is disabled.
inline constexpr ToggleColorTheme toggle_off_theme{theme::color::BorderSoft, theme::color::Background3,
                                                   theme::color::TextDim, theme::color::TextDim};
inline constexpr ToggleColorTheme toggle_on_theme{theme::color::Success, theme::color::Success,
                                                  theme::color::Background1, theme::color::SuccessD};
inline constexpr ToggleColorTheme icon_toggle_off_theme{theme::color::Secondary, theme::color::SecondaryA30,
                                                        theme::color::Secondary, theme::color::SecondaryD};

// Two states times three parts times four styles make 24 styles in each toggle. They are built in
// place, since a Style cannot be copied.
struct ToggleStyleGroup {
    Style normal{ResourceId{}};
    Style hover{ResourceId{}};
    Style focus{ResourceId{}};
    Style disabled{ResourceId{}};
};

class Toggle : public Element {
public:
    Toggle(ResourceId id, Element* parent, ToggleSize size);
    ~Toggle() override;

    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "Toggle"; }
    // A call made while Toggle's constructor runs gets this version even for an IconToggle,
    // because the derived part does not exist yet.
    virtual ToggleColorTheme get_toggle_color_theme_unchecked() const { return toggle_off_theme; }
    virtual ToggleColorTheme get_toggle_color_theme_checked() const { return toggle_on_theme; }
    virtual void set_checked_internal(bool new_checked, bool animate, bool force, bool notify);

    void set_checked(bool new_checked);
    bool is_checked() const { return checked; }
    void add_checked_callback(std::function<void(bool)> callback);
    float floater_left_target() const;
    void set_toggle_colors(bool on);
    void set_all_style_enabled(std::string_view state, bool enable);

    float get_knob_position() const { return knob_position; }
    Element* get_knob() const { return knob; }

    std::function<void(bool)> focus_callback;

protected:
    const ToggleSizing& sizing() const;
    void animate_step();

    Element* knob = nullptr;
    PseudoBorder* track_border = nullptr;
    FocusBorder* focus_border = nullptr;
    float knob_position = 0;
    int64_t last_update = 0;
    std::vector<std::function<void(bool)>> checked_callbacks;
    // Off and on, each for the body, the knob and the track border.
    std::array<std::array<ToggleStyleGroup, 3>, 2> style_groups;
    bool checked = false;
    ToggleSize size;
};

class IconToggle : public Toggle {
public:
    IconToggle(ResourceId id, Element* parent, std::string_view off_icon, std::string_view on_icon, ToggleSize size);

    std::string_view get_type_name() override { return "IconToggle"; }
    // Only the off colours differ; the checked theme is inherited from Toggle.
    ToggleColorTheme get_toggle_color_theme_unchecked() const override { return icon_toggle_off_theme; }
    void set_checked_internal(bool new_checked, bool animate, bool force, bool notify) override;

    Svg* get_off_icon() const { return off_icon; }
    Svg* get_on_icon() const { return on_icon; }

protected:
    Svg* off_icon = nullptr;
    Svg* on_icon = nullptr;
};

// Places one toggle icon at the left or right end of the track.
void style_icon(Svg* icon, const ToggleSizing& sizing, bool left);

} // namespace dideveui
