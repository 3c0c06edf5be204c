// The style setters for mods: each reads a target and a value and calls the
// style setter of the same name. A target of -1 is no target, and the setter
// then does nothing.
#include "ui_api_args.hpp"
#include "ui_api_parts.hpp"

#include <dideve/overlays.hpp>

namespace dideveui::api {

namespace {

// Each instantiation is a plain function with the signature the registration takes, because the
// setter is a template argument. The mod's second argument is the bit pattern of a float, not an
// integer to convert: 0x41200000 sets 10.0. The third is the number of a Unit enumerator, so
// renumbering Unit would change what mods already built ask for.
template <void (Style::*setter)(float, Unit)>
void unit_setter(uint8_t* rdram, dideve_context* ctx) {
    // For -1 the value and the unit are not even read. Styles and elements take the same path,
    // since an element is also a Style and the setter is called through a Style pointer.
    if (Style* target = style_target(arg_u32<0>(rdram, ctx)))
        (target->*setter)(arg_float<1>(rdram, ctx), static_cast<Unit>(arg_u32<2>(rdram, ctx)));
}

// Auto has neither a number nor a unit, so this template reads the target alone and leaves the
// other argument registers untouched.
template <void (Style::*setter)()>
void auto_setter(uint8_t* rdram, dideve_context* ctx) {
    if (Style* target = style_target(arg_u32<0>(rdram, ctx)))
        (target->*setter)();
}

// For values without a unit: after the target only the second argument is read, again as float
// bits.
template <void (Style::*setter)(float)>
void float_setter(uint8_t* rdram, dideve_context* ctx) {
    if (Style* target = style_target(arg_u32<0>(rdram, ctx)))
        (target->*setter)(arg_float<1>(rdram, ctx));
}

// The colour record: red, green, blue and alpha bytes in console order.
template <void (Style::*setter)(const Color&)>
void color_setter(uint8_t* rdram, dideve_context* ctx) {
    // The second argument is the address of the record, not a packed colour. Bytes 10, 20, 30 and
    // FF (hex) at that address become Color{16, 32, 48, 255}. With a target of -1 the record is
    // never read, so its address does not matter then.
    if (Style* target = style_target(arg_u32<0>(rdram, ctx))) {
        const uint32_t record = arg_u32<1>(rdram, ctx);
        uint8_t bytes[4];
        for (uint32_t k = 0; k < 4; k++)
            bytes[k] = dideve::memory::byte(rdram, record + k);
        (target->*setter)(Color{bytes[0], bytes[1], bytes[2], bytes[3]});
    }
}

// Enumerations and the font weight pass through unchanged.
template <typename Value, void (Style::*setter)(Value)>
void value_setter(uint8_t* rdram, dideve_context* ctx) {
    // The cast keeps the number, so the numeric values of these enumerations are part of the
    // interface with mods: inserting an enumerator in the middle would shift the meaning of later
    // ones.
    if (Style* target = style_target(arg_u32<0>(rdram, ctx)))
        (target->*setter)(static_cast<Value>(arg_u32<1>(rdram, ctx)));
}

using dideve::overlays::register_base_export;

} // namespace

// The compiler checks that a setter fits its template, but not that the name fits the setter:
// swapping set_left and set_right below would still build and move the wrong edge. For a new
// setter, choose the template by the parameters of the Style method: a float and a Unit, nothing,
// a float, a Color, or a single value.
void register_layout_style_exports() {
    // The value type is written out because it comes before the setter in the template's
    // parameters. It must be the setter's own parameter type; with another enumeration the line
    // does not compile.
    register_base_export("dideveui_set_visibility", value_setter<Visibility, &Style::set_visibility>);
    register_base_export("dideveui_set_position", value_setter<Position, &Style::set_position>);
    register_base_export("dideveui_set_left", unit_setter<&Style::set_left>);
    register_base_export("dideveui_set_top", unit_setter<&Style::set_top>);
    register_base_export("dideveui_set_right", unit_setter<&Style::set_right>);
    register_base_export("dideveui_set_bottom", unit_setter<&Style::set_bottom>);
    register_base_export("dideveui_set_width", unit_setter<&Style::set_width>);
    // Auto needs an export of its own, since unit_setter always hands on a number and a unit.
    register_base_export("dideveui_set_width_auto", auto_setter<&Style::set_width_auto>);
    register_base_export("dideveui_set_height", unit_setter<&Style::set_height>);
    register_base_export("dideveui_set_height_auto", auto_setter<&Style::set_height_auto>);
    register_base_export("dideveui_set_min_width", unit_setter<&Style::set_min_width>);
    register_base_export("dideveui_set_min_height", unit_setter<&Style::set_min_height>);
    register_base_export("dideveui_set_max_width", unit_setter<&Style::set_max_width>);
    register_base_export("dideveui_set_max_height", unit_setter<&Style::set_max_height>);
    // The setter without a side takes the same three arguments as those for one side, so a mod
    // cannot pass four different paddings in one call.
    register_base_export("dideveui_set_padding", unit_setter<&Style::set_padding>);
    register_base_export("dideveui_set_padding_left", unit_setter<&Style::set_padding_left>);
    register_base_export("dideveui_set_padding_top", unit_setter<&Style::set_padding_top>);
    register_base_export("dideveui_set_padding_right", unit_setter<&Style::set_padding_right>);
    register_base_export("dideveui_set_padding_bottom", unit_setter<&Style::set_padding_bottom>);
    register_base_export("dideveui_set_margin", unit_setter<&Style::set_margin>);
    register_base_export("dideveui_set_margin_left", unit_setter<&Style::set_margin_left>);
    register_base_export("dideveui_set_margin_top", unit_setter<&Style::set_margin_top>);
    register_base_export("dideveui_set_margin_right", unit_setter<&Style::set_margin_right>);
    register_base_export("dideveui_set_margin_bottom", unit_setter<&Style::set_margin_bottom>);
    register_base_export("dideveui_set_margin_auto", auto_setter<&Style::set_margin_auto>);
    register_base_export("dideveui_set_margin_left_auto", auto_setter<&Style::set_margin_left_auto>);
    register_base_export("dideveui_set_margin_top_auto", auto_setter<&Style::set_margin_top_auto>);
    register_base_export("dideveui_set_margin_right_auto", auto_setter<&Style::set_margin_right_auto>);
    register_base_export("dideveui_set_margin_bottom_auto", auto_setter<&Style::set_margin_bottom_auto>);
    register_base_export("dideveui_set_border_width", unit_setter<&Style::set_border_width>);
    register_base_export("dideveui_set_border_left_width", unit_setter<&Style::set_border_left_width>);
    register_base_export("dideveui_set_border_top_width", unit_setter<&Style::set_border_top_width>);
    register_base_export("dideveui_set_border_right_width", unit_setter<&Style::set_border_right_width>);
    register_base_export("dideveui_set_border_bottom_width", unit_setter<&Style::set_border_bottom_width>);
    register_base_export("dideveui_set_border_radius", unit_setter<&Style::set_border_radius>);
    register_base_export("dideveui_set_border_top_left_radius", unit_setter<&Style::set_border_top_left_radius>);
    register_base_export("dideveui_set_border_top_right_radius", unit_setter<&Style::set_border_top_right_radius>);
    register_base_export("dideveui_set_border_bottom_left_radius", unit_setter<&Style::set_border_bottom_left_radius>);
    register_base_export("dideveui_set_border_bottom_right_radius",
                         unit_setter<&Style::set_border_bottom_right_radius>);
    // All the exports on color_setter share one record layout, so a mod can reuse a single
    // four-byte record for background, border and text colours.
    register_base_export("dideveui_set_background_color", color_setter<&Style::set_background_color>);
    register_base_export("dideveui_set_border_color", color_setter<&Style::set_border_color>);
    register_base_export("dideveui_set_border_left_color", color_setter<&Style::set_border_left_color>);
    register_base_export("dideveui_set_border_top_color", color_setter<&Style::set_border_top_color>);
    register_base_export("dideveui_set_border_right_color", color_setter<&Style::set_border_right_color>);
    register_base_export("dideveui_set_border_bottom_color", color_setter<&Style::set_border_bottom_color>);
    register_base_export("dideveui_set_color", color_setter<&Style::set_color>);
    register_base_export("dideveui_set_cursor", value_setter<Cursor, &Style::set_cursor>);
    // The number is handed on as it is: 0x3F000000 in the second argument reaches set_opacity as
    // 0.5.
    register_base_export("dideveui_set_opacity", float_setter<&Style::set_opacity>);
    register_base_export("dideveui_set_display", value_setter<Display, &Style::set_display>);
    register_base_export("dideveui_set_justify_content", value_setter<JustifyContent, &Style::set_justify_content>);
    register_base_export("dideveui_set_flex_grow", float_setter<&Style::set_flex_grow>);
    register_base_export("dideveui_set_flex_shrink", float_setter<&Style::set_flex_shrink>);
    // The basis has two exports with different arguments: this one takes the target alone, the
    // next also a float and a unit.
    register_base_export("dideveui_set_flex_basis_auto", auto_setter<&Style::set_flex_basis_auto>);
    register_base_export("dideveui_set_flex_basis", unit_setter<&Style::set_flex_basis>);
    register_base_export("dideveui_set_flex_direction", value_setter<FlexDirection, &Style::set_flex_direction>);
    register_base_export("dideveui_set_align_items", value_setter<AlignItems, &Style::set_align_items>);
    // The three overflow exports use the same enumeration, so a given number means the same for
    // both axes together and for either one.
    register_base_export("dideveui_set_overflow", value_setter<Overflow, &Style::set_overflow>);
    register_base_export("dideveui_set_overflow_x", value_setter<Overflow, &Style::set_overflow_x>);
    register_base_export("dideveui_set_overflow_y", value_setter<Overflow, &Style::set_overflow_y>);
}

// Separate from the layout setters because the text setter is registered between the two groups;
// joining them would change the registration order.
void register_text_style_exports() {
    register_base_export("dideveui_set_font_size", unit_setter<&Style::set_font_size>);
    register_base_export("dideveui_set_letter_spacing", unit_setter<&Style::set_letter_spacing>);
    register_base_export("dideveui_set_line_height", unit_setter<&Style::set_line_height>);
    register_base_export("dideveui_set_font_style", value_setter<FontStyle, &Style::set_font_style>);
    // The value is a plain uint32_t, so the cast changes nothing: a mod that passes 700 gets the
    // weight 700, not an enumerator with that number.
    register_base_export("dideveui_set_font_weight", value_setter<uint32_t, &Style::set_font_weight>);
    register_base_export("dideveui_set_text_align", value_setter<TextAlign, &Style::set_text_align>);
    register_base_export("dideveui_set_gap", unit_setter<&Style::set_gap>);
    register_base_export("dideveui_set_row_gap", unit_setter<&Style::set_row_gap>);
    register_base_export("dideveui_set_column_gap", unit_setter<&Style::set_column_gap>);
    register_base_export("dideveui_set_drag", value_setter<Drag, &Style::set_drag>);
    // The argument is the number of a TabIndex enumerator, not a position in the tab order.
    register_base_export("dideveui_set_tab_index", value_setter<TabIndex, &Style::set_tab_index>);
}

} // namespace dideveui::api
