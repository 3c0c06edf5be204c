// The exports for contexts, element creation and destruction, text, input
// values and navigation, and the registration of the whole family.
#include "ui_api_args.hpp"
#include "ui_api_parts.hpp"

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_radio.hpp>
#include <dideveui/ui_slider.hpp>
#include <dideveui/ui_state.hpp>
#include <dideveui/ui_text_input.hpp>

#include <dideve/mod_heap.hpp>
#include <dideve/overlays.hpp>

namespace dideveui::api {

namespace {

// Translates calls from mods into toolkit calls: an export reads its arguments by position from
// the call context, turns ids into contexts or elements, does the work and writes any result back.
// Mods hold only numeric ids and console addresses, never host pointers. Creating calls return the
// new resource's key, which the mod passes back in later calls to name it. The registration
// function at the end ties the handlers to the names that mods import.
ContextId context_arg(uint8_t* rdram, dideve_context* ctx) { return ContextId{arg_u32<0>(rdram, ctx)}; }

// Hands out the slot map key and not the pointer, so a later call has to look the element up
// again, and an element that is gone can be noticed there.
void return_resource(dideve_context* ctx, const Element* element) {
    return_u32(ctx, element->get_resource_id().slot_map_key);
}

// Takes no argument from the mod, so the memory pointer stays unnamed.
void create_context_export(uint8_t*, dideve_context* ctx) { return_u32(ctx, create_context().slot_map_key); }

void open_context_export(uint8_t* rdram, dideve_context* ctx) { context_arg(rdram, ctx).open(); }

void close_context_export(uint8_t* rdram, dideve_context* ctx) { context_arg(rdram, ctx).close(); }

// Returns the same constant for every context; the context is told apart by the id that the mod
// passes along with it.
void context_root_export(uint8_t*, dideve_context* ctx) { return_u32(ctx, root_resource); }

void show_context_export(uint8_t* rdram, dideve_context* ctx) { show_context(context_arg(rdram, ctx), ""); }

void hide_context_export(uint8_t* rdram, dideve_context* ctx) { hide_context(context_arg(rdram, ctx)); }

// Any non-zero word counts as on, so 1 and 0xFFFFFFFF have the same effect.
void set_context_captures_input_export(uint8_t* rdram, dideve_context* ctx) {
    context_arg(rdram, ctx).set_captures_input(arg_u32<1>(rdram, ctx) != 0);
}

void set_context_captures_mouse_export(uint8_t* rdram, dideve_context* ctx) {
    context_arg(rdram, ctx).set_captures_mouse(arg_u32<1>(rdram, ctx) != 0);
}

// Returns the key directly, because return_resource accepts only elements and this is a plain
// style.
void create_style_export(uint8_t* rdram, dideve_context* ctx) {
    return_u32(ctx, context_arg(rdram, ctx).create_style()->get_resource_id().slot_map_key);
}

// Arguments are the context and then the parent id. The parent is resolved first, since the new
// element is attached to it on creation.
void create_element_export(uint8_t* rdram, dideve_context* ctx) {
    ContextId context = context_arg(rdram, ctx);
    Element* parent = creation_parent(context, arg_u32<1>(rdram, ctx));
    return_resource(ctx, context.create_element<Element>(parent, 0u, "div", false));
}

// The first argument is the parent and the second the child to remove, so the mod has to know both
// ids.
void destroy_element_export(uint8_t* rdram, dideve_context* ctx) {
    Element* parent = existing_element(
        arg_u32<0>(rdram, ctx),
        "Fatal error in mod - attempted to remove child from non-element or element not found in context",
        "dideveui_destroy_element");
    // A false result means that this parent has no such child, which is reported as the mod's
    // error rather than ignored.
    if (!parent->remove_child(ResourceId{arg_u32<1>(rdram, ctx)}, true))
        mod_error("Fatal error in mod - attempted to remove child from wrong parent", "dideveui_destroy_element");
}

// Arguments are context, parent, text and style. The size is not the mod's choice: it is fixed at
// Size72.
void create_button_export(uint8_t* rdram, dideve_context* ctx) {
    ContextId context = context_arg(rdram, ctx);
    Element* parent = creation_parent(context, arg_u32<1>(rdram, ctx));
    // The mod's number becomes the enumerator of that value, so the numbering of ButtonStyle is
    // part of the mod interface and must stay stable.
    const auto style = static_cast<ButtonStyle>(arg_u32<3>(rdram, ctx));
    return_resource(ctx, context.create_element<Button>(parent, arg_string<2>(rdram, ctx), style, ButtonSize::Size72));
}

void create_label_export(uint8_t* rdram, dideve_context* ctx) {
    ContextId context = context_arg(rdram, ctx);
    Element* parent = creation_parent(context, arg_u32<1>(rdram, ctx));
    const auto style = static_cast<LabelStyle>(arg_u32<3>(rdram, ctx));
    return_resource(ctx, context.create_element<Label>(parent, arg_string<2>(rdram, ctx), style));
}

// The flag is a template parameter because the registration takes a plain handler with no room for
// extra data. Each instance is a function of its own: true for the text field, false for the
// password field.
template <bool text_shown>
void create_text_input_export(uint8_t* rdram, dideve_context* ctx) {
    ContextId context = context_arg(rdram, ctx);
    Element* parent = creation_parent(context, arg_u32<1>(rdram, ctx));
    return_resource(ctx, context.create_element<TextInput>(parent, text_shown));
}

void create_labelradio_export(uint8_t* rdram, dideve_context* ctx) {
    ContextId context = context_arg(rdram, ctx);
    Element* parent = creation_parent(context, arg_u32<1>(rdram, ctx));
    Radio* radio = context.create_element<Radio>(parent);
    // The address of an array of 32-bit words in console memory, each word being the address of
    // one string.
    const uint32_t strings = arg_u32<2>(rdram, ctx);
    const uint32_t count = arg_u32<3>(rdram, ctx);
    // With a count of 3 the words are read at strings, strings + 4 and strings + 8. A count of 0
    // reads nothing and returns a radio without options.
    for (uint32_t i = 0; i < count; i++)
        radio->add_option(decode_string(rdram, dideve::memory::word(rdram, strings + 4 * i)));
    return_resource(ctx, radio);
}

void create_slider_export(uint8_t* rdram, dideve_context* ctx) {
    ContextId context = context_arg(rdram, ctx);
    Element* parent = creation_parent(context, arg_u32<1>(rdram, ctx));
    // The number is taken as a SliderType: 0 for Double, 1 for Percent, 2 for Integer.
    Slider* slider = context.create_element<Slider>(parent, static_cast<SliderType>(arg_u32<2>(rdram, ctx)));
    // The limits and step go in before the value. For a range of 0 to 500 and a value of 300,
    // setting the value first would have it meet the slider's default maximum of 100.
    slider->set_min_value(arg_float<3>(rdram, ctx));
    slider->set_max_value(arg_float<4>(rdram, ctx));
    slider->set_step_value(arg_float<5>(rdram, ctx));
    slider->set_value(arg_float<6>(rdram, ctx));
    return_resource(ctx, slider);
}

// The element is looked up before the string is decoded, because the object of a member call is
// evaluated before its arguments.
void set_text_export(uint8_t* rdram, dideve_context* ctx) {
    element_target(arg_u32<0>(rdram, ctx),
                   "Fatal error in mod - attempted to set text of non-element or element not found in context",
                   "dideveui_set_text")
        ->set_text(arg_string<1>(rdram, ctx));
}

// Shared by the u32 and float getters; the function name passed beside it tells which of them
// failed.
constexpr const char* get_value_error =
    "Fatal error in mod - attempted to get value of non-element or element not found in context";
constexpr const char* set_value_error =
    "Fatal error in mod - attempted to set value of non-element or element not found in context";

void get_input_value_u32_export(uint8_t* rdram, dideve_context* ctx) {
    return_u32(
        ctx,
        element_target(arg_u32<0>(rdram, ctx), get_value_error, "dideveui_get_input_value_u32")->get_input_value_u32());
}

// The result goes into the context's float register f0, where a caller expects a float, and not
// through return_u32, which is for integers.
void get_input_value_float_export(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.fl = element_target(arg_u32<0>(rdram, ctx), get_value_error, "dideveui_get_input_value_float")
                     ->get_input_value_float();
}

// The text goes into a new mod-heap block; with the heap exhausted the mod
// gets 0 and nothing is written.
void get_input_text_export(uint8_t* rdram, dideve_context* ctx) {
    // A local copy, so the size used for the block and the bytes written into it come from the
    // same text.
    const std::string text =
        element_target(
            arg_u32<0>(rdram, ctx),
            "Fatal error in mod - attempted to get input text of non-element or element not found in context",
            "dideveui_get_input_text")
            ->get_input_text();
    // One byte more than the text, for the closing zero: "abc" takes 4 bytes, and an empty text
    // still gets a block of 1.
    void* block = dideve::alloc(rdram, text.size() + 1);
    if (block == nullptr) {
        return_u32(ctx, 0);
        return;
    }
    // The allocator gives a host pointer, which means nothing to the mod, so it is turned into a
    // console address.
    const uint32_t address = dideve::console_address_of(rdram, block);
    // Written byte by byte through the memory accessor, which decides where a console address lies
    // in host memory. A plain memcpy would assume that both sides lay bytes out alike.
    for (std::size_t i = 0; i < text.size(); i++)
        dideve::memory::byte(rdram, address + i) = static_cast<uint8_t>(text[i]);
    dideve::memory::byte(rdram, address + text.size()) = 0;
    // Nothing here keeps track of the block afterwards, so its release is up to the mod that
    // receives the address.
    return_u32(ctx, address);
}

// Wraps the word as an unsigned integer, while the float export below wraps a float. The element
// thus sees which kind of value it was given.
void set_input_value_u32_export(uint8_t* rdram, dideve_context* ctx) {
    element_target(arg_u32<0>(rdram, ctx), set_value_error, "dideveui_set_input_value_u32")
        ->set_input_value(ElementValue{arg_u32<1>(rdram, ctx)});
}

void set_input_value_float_export(uint8_t* rdram, dideve_context* ctx) {
    element_target(arg_u32<0>(rdram, ctx), set_value_error, "dideveui_set_input_value_float")
        ->set_input_value(ElementValue{arg_float<1>(rdram, ctx)});
}

void set_input_text_export(uint8_t* rdram, dideve_context* ctx) {
    element_target(arg_u32<0>(rdram, ctx),
                   "Fatal error in mod - attempted to set input text of non-element or element not found in context",
                   "dideveui_set_input_text")
        ->set_input_text(arg_string<1>(rdram, ctx));
}

// Shared lookup for the navigation exports. It carries two messages, so that a call with no active
// context is told apart from an id that leads to no element.
Element* nav_target(uint8_t* rdram, dideve_context* ctx, const char* function) {
    return element_target_in_context(
        arg_u32<0>(rdram, ctx), "Fatal error in mod - attempted to set element navigation with no active context",
        "Fatal error in mod - attempted to set navigation on non-element or element not found in context", function);
}

// Reads the second argument, which has the same place in all three navigation exports: 0 is up, 1
// right, 2 down and 3 left.
NavDirection nav_direction(uint8_t* rdram, dideve_context* ctx) {
    return static_cast<NavDirection>(arg_u32<1>(rdram, ctx));
}

void set_nav_auto_export(uint8_t* rdram, dideve_context* ctx) {
    nav_target(rdram, ctx, "dideveui_set_nav_auto")->set_nav_auto(nav_direction(rdram, ctx));
}

void set_nav_none_export(uint8_t* rdram, dideve_context* ctx) {
    nav_target(rdram, ctx, "dideveui_set_nav_none")->set_nav_none(nav_direction(rdram, ctx));
}

// The element to navigate from is resolved before the target, so if both ids are bad, the first
// error reported concerns the former. The target is the third argument, after the direction.
void set_nav_export(uint8_t* rdram, dideve_context* ctx) {
    Element* element = nav_target(rdram, ctx, "dideveui_set_nav");
    Element* target = element_target(arg_u32<2>(rdram, ctx),
                                     "Fatal error in mod - attempted to set element navigation to non-element or "
                                     "target element not found in context",
                                     "dideveui_set_nav");
    element->set_nav(nav_direction(rdram, ctx), target);
}

} // namespace

} // namespace dideveui::api

// The names are the contract with mods: a handler may be renamed freely, but changing a string
// here breaks the mods that import it. A new export needs both its handler and a line here.
void dideveui::register_ui_exports() {
    using dideve::overlays::register_base_export;
    using namespace api;
    register_base_export("dideveui_create_context", create_context_export);
    register_base_export("dideveui_open_context", open_context_export);
    register_base_export("dideveui_close_context", close_context_export);
    register_base_export("dideveui_context_root", context_root_export);
    register_base_export("dideveui_show_context", show_context_export);
    register_base_export("dideveui_hide_context", hide_context_export);
    register_base_export("dideveui_set_context_captures_input", set_context_captures_input_export);
    register_base_export("dideveui_set_context_captures_mouse", set_context_captures_mouse_export);
    register_base_export("dideveui_create_style", create_style_export);
    register_base_export("dideveui_create_element", create_element_export);
    register_base_export("dideveui_destroy_element", destroy_element_export);
    register_base_export("dideveui_create_button", create_button_export);
    register_base_export("dideveui_create_label", create_label_export);
    // Both fields share one template, and naming the instance here yields the plain function that
    // the registration needs.
    register_base_export("dideveui_create_textinput", create_text_input_export<true>);
    register_base_export("dideveui_create_passwordinput", create_text_input_export<false>);
    register_base_export("dideveui_create_labelradio", create_labelradio_export);
    register_base_export("dideveui_create_slider", create_slider_export);
    // Adds a whole group of exports at once, as the text style and image calls further down do, so
    // their names are not listed here.
    register_layout_style_exports();
    register_base_export("dideveui_set_text", set_text_export);
    register_text_style_exports();
    register_base_export("dideveui_get_input_value_u32", get_input_value_u32_export);
    register_base_export("dideveui_get_input_value_float", get_input_value_float_export);
    register_base_export("dideveui_get_input_text", get_input_text_export);
    register_base_export("dideveui_set_input_value_u32", set_input_value_u32_export);
    register_base_export("dideveui_set_input_value_float", set_input_value_float_export);
    register_base_export("dideveui_set_input_text", set_input_text_export);
    register_base_export("dideveui_set_nav_auto", set_nav_auto_export);
    register_base_export("dideveui_set_nav_none", set_nav_none_export);
    register_base_export("dideveui_set_nav", set_nav_export);
    register_base_export("dideveui_register_callback", register_callback_export);
    register_ui_image_exports();
}
