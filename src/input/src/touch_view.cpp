/*
 * Draws the touch controls as a UI overlay and decides when they show. Each update stores the
 * window, sets visibility and look from the settings, screens and controllers, then shows or hides
 * the overlay. show builds the elements once, copies the shared input state under the mutex into a
 * Drawn, and restyles only when that copy differs from the last one. apply_buttons sends the set
 * of shown buttons back to Shared, where the finger code's hit test reads it, so a hidden button
 * cannot be pressed.
 */
#include "pad_art.hpp"
#include "touch_state.hpp"
#include "ui_parts.hpp"

#include <input/game_moment.hpp>
#include <input/receiver_targets.hpp>
#include <input/services.hpp>
#include <input/touch_controls.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

using dideveui::Color;
using dideveui::Element;
using namespace quarn::ui_parts;

namespace quarn::touch {
namespace {

constexpr float dp_height = 1080;

// Window coordinates to dp.
struct Scale {
    // dp per window unit, 1080 over the window's height: 1.5 for a window 720 high.
    float k;
    float dp(float window) const { return window * k; }
};

// Everything restyle depends on besides the button table. A new input to the styling has to be
// added here, or a change in it alone is not redrawn.
struct Drawn {
    float width = 0;
    float height = 0;
    bool pad_look = false;
    uint16_t held = 0;
    float base_x = 0;
    float base_y = 0;
    float dx = 0;
    float dy = 0;
    bool operator==(const Drawn&) const = default;
};

// The overlay's elements and what was last applied to them. The pointers are set once in build;
// the cap images and pad_label stay null for buttons without a cap. status starts at a value
// decide_visible cannot produce, so the first one is logged.
struct View {
    dideveui::ContextId context{0xFFFFFFFF};
    bool built = false;
    bool shown = false;
    Element* pad_ground = nullptr;
    Element* stick_base = nullptr;
    Element* stick_knob = nullptr;
    Element* ring_img = nullptr;
    Element* knob_img = nullptr;
    Element* button_el[button_count] = {};
    Element* button_label[button_count] = {};
    Element* cap_img[button_count] = {};
    Element* cap_img_on[button_count] = {};
    Element* pad_label[button_count] = {};
    std::string text_set[button_count];
    bool labelled_pad_look = false;
    bool shown_buttons[button_count] = {};
    bool first_pass = true;
    Drawn drawn;
    bool drawn_valid = false;
    uint32_t status = 0xFFFFFFFF;
};

View& view() {
    static View state;
    return state;
}

const Color normal_fill{10, 12, 24, 110};
const Color pressed_fill{255, 196, 0, 170};
const Color normal_border{255, 255, 255, 140};
const Color label_colour{255, 255, 255, 220};
const Color transparent{0, 0, 0, 0};

// Counts the bytes that do not continue a UTF-8 sequence, so a three-byte arrow counts as one.
size_t code_points(const std::string& text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Screen current_screen(const Drawn& drawn) { return {drawn.width, drawn.height, drawn.pad_look}; }

void set_label(View& v, int index, const std::string& text, const Screen& screen) {
    v.text_set[index] = text;
    const float n = static_cast<float>(code_points(text));
    const float d = 2 * buttons[index].size * dp_height;
    Element* label_el = v.button_label[index];
    label_el->set_text(text);
    label_el->set_line_height(d - 6);
    // Long text shrinks to fit: TURBO has d 151.2, so 1.2 * d / 5 gives 36.3, under the limit of
    // 45.4. One or two characters get 0.42 * d.
    label_el->set_font_size(n >= 3 ? std::min(1.2f * d / n, 0.3f * d) : 0.42f * d);
    if (v.pad_label[index] == nullptr)
        return;
    v.pad_label[index]->set_text(text);
    // The pad label's size is left unset until the pad look is on; apply_buttons calls again when
    // the look changes.
    if (screen.pad_look) {
        const float diameter = pad_cap_diameter(index, screen) * dp_height;
        v.pad_label[index]->set_font_size(std::min(0.9f * diameter / std::max(n, 1.0f), 0.17f * diameter));
        v.pad_label[index]->set_line_height(diameter - 6);
    }
}

void paint_art() {
    for (const NamedImage& art : pad_art()) {
        dideveui::queue_image_from_bytes_rgba32(art.name, art.image.pixels, static_cast<uint32_t>(art.image.width),
                                                static_cast<uint32_t>(art.image.height));
    }
}

void add_settings_bars(Element* button, float d) {
    for (const float top : {0.3f, 0.47f, 0.64f}) {
        Element* bar = block(button);
        bar->set_left(0.27f * d);
        bar->set_width(0.46f * d - 6);
        bar->set_height(0.07f * d);
        bar->set_border_radius(0.035f * d);
        bar->set_top(top * d - 4);
        bar->set_background_color(label_colour);
    }
}

// Makes both versions of a button up front: the plain circle and, with a cap, the two cap images
// and their label. restyle_button later picks which are visible.
void build_button(View& v, Element* overlay, int index) {
    const Button& button = buttons[index];
    const float d = 2 * button.size * dp_height;
    Element* circle_el = circle(overlay, d);
    if (button.wide) {
        circle_el->set_width(2.4f * d);
        circle_el->set_border_radius(d / 2);
    }
    v.button_el[index] = circle_el;
    Element* text = label(circle_el);
    text->set_typography(dideveui::theme::Typography::Subheading);
    text->set_inset(0);
    text->set_text_align(dideveui::TextAlign::Center);
    text->set_line_height(d - 6);
    text->set_color(label_colour);
    v.button_label[index] = text;
    if (index == start_button) {
        text->display_hide();
        image(circle_el, "?/quarn/start_tri")->display_show();
    }
    if (index == settings_button)
        add_settings_bars(circle_el, d);
    if (button.cap != cap_none && button.action == action_none) {
        const std::string name = std::string("?/quarn/pad_") + caps[button.cap - cap_pass].name;
        v.cap_img[index] = image(circle_el, name);
        v.cap_img_on[index] = image(circle_el, name + "_on");
        Element* pad_text = label(circle_el);
        pad_text->set_typography(dideveui::theme::Typography::Subheading);
        pad_text->set_inset(0);
        pad_text->set_text_align(dideveui::TextAlign::Center);
        pad_text->set_font_family("Barlow Condensed");
        pad_text->set_font_style(dideveui::FontStyle::Italic);
        pad_text->set_font_weight(800);
        pad_text->display_hide();
        v.pad_label[index] = pad_text;
    }
}

// Runs once, from the first show. The images are queued before the elements that name them, and
// the ground is made before the stick and buttons so that they come after it.
void build(View& v) {
    paint_art();
    v.context = dideveui::create_context();
    v.context.open();
    // decide_visible takes a context that captures input for an open menu, so this one must not.
    v.context.set_captures_input(false);
    v.context.set_captures_mouse(false);
    Element* overlay = block(v.context.get_root_element());
    fill_parent(overlay);
    v.pad_ground = block(overlay);
    fill_parent(v.pad_ground);
    v.pad_ground->set_background_color(Color{2, 7, 18, 255});
    v.pad_ground->display_hide();
    image(v.pad_ground, "?/quarn/pad_ground")->display_show();
    v.stick_base = circle(overlay, 324);
    v.stick_base->set_background_color(normal_fill);
    v.stick_base->set_border_color(normal_border);
    v.ring_img = image(v.stick_base, "?/quarn/pad_ring");
    v.stick_knob = circle(overlay, 145.8f);
    v.stick_knob->set_background_color(Color{255, 255, 255, 90});
    v.stick_knob->set_border_color(Color{255, 255, 255, 170});
    v.knob_img = image(v.stick_knob, "?/quarn/pad_knob");
    for (int index = 0; index < button_count; index++)
        build_button(v, overlay, index);
    const Screen screen{1, 1, false};
    for (int index = 0; index < button_count; index++)
        set_label(v, index, buttons[index].label, screen);
    v.context.close();
    v.built = true;
}

bool group_shown(int index, GameMoment moment, bool looks_like_pad) {
    const InputServices& services = input_services();
    switch (buttons[index].group) {
    case group_turbo:
        return moment != GameMoment::menu;
    case group_arrows:
        return receiver_buttons_on(0) && moment == GameMoment::offense && !looks_like_pad;
    case group_savestate:
        return general_flag("savestate_buttons");
    case group_redo:
        return general_flag("redo_play");
    case group_picker:
        return services.uniform_picker_listening() && (index != pro_bowl_button || !services.uniform_picker_season());
    default:
        return true;
    }
}

// Cap buttons take their text from the moment, so it can change during play; the others keep the
// table's label, except REDO, which reads UNDO in the menu.
std::string label_for(int index, GameMoment moment) {
    const MomentText& text = moment_text(moment);
    switch (buttons[index].cap) {
    case cap_pass:
        return text.pass.label;
    case cap_jump:
        return text.jump.label;
    case cap_turbo:
        return text.turbo.label;
    default:
        break;
    }
    if (index == redo_button && moment == GameMoment::menu)
        return "UNDO";
    return buttons[index].label;
}

// Updates visibility and text only where they changed, since this runs on every show. The set is
// gathered in a local array and copied under the lock in one go, so the hit test never sees half
// of it and no UI call here is made with the mutex held.
void apply_buttons(View& v, const Screen& screen) {
    const GameMoment moment = moment_for(0);
    const bool look_changed = v.labelled_pad_look != screen.pad_look;
    bool on_screen[button_count];
    for (int index = 0; index < button_count; index++) {
        const bool show = group_shown(index, moment, screen.pad_look);
        // shown_buttons starts out false, so without first_pass a button hidden from the start
        // would not be told to hide.
        if (v.first_pass || show != v.shown_buttons[index])
            set_shown(v.button_el[index], show);
        v.shown_buttons[index] = show;
        on_screen[index] = show;
        const std::string text = label_for(index, moment);
        if (text != v.text_set[index] || (look_changed && buttons[index].cap != cap_none))
            set_label(v, index, text, screen);
    }
    v.labelled_pad_look = screen.pad_look;
    v.first_pass = false;
    Shared& state = shared();
    std::lock_guard lock(state.mutex);
    std::copy(std::begin(on_screen), std::end(on_screen), state.on_screen);
}

void restyle_stick(View& v, const Drawn& drawn, const Scale& scale) {
    const float radius_h = stick_radius(drawn.pad_look);
    const float radius = radius_h * drawn.height;
    // Plain look: 0.15 gives a base of 324 and a knob of 145.8, as in build. Pad look: 0.19 gives
    // 410.4 and 201.1.
    const float base = 2 * radius_h * dp_height;
    const float knob = (drawn.pad_look ? 0.98f : 0.9f) * radius_h * dp_height;
    const float border = drawn.pad_look ? 0.0f : 3.0f;
    place_centred(v.stick_base, scale.dp(drawn.base_x), scale.dp(drawn.base_y), base, base);
    v.stick_base->set_border_radius(base / 2);
    v.stick_base->set_border_width(border);
    v.stick_base->set_background_color(drawn.pad_look ? transparent : normal_fill);
    // stick_dy is positive upwards while window y grows downwards, hence the minus.
    place_centred(v.stick_knob, scale.dp(drawn.base_x + drawn.dx * radius), scale.dp(drawn.base_y - drawn.dy * radius),
                  knob, knob);
    v.stick_knob->set_border_radius(knob / 2);
    v.stick_knob->set_border_width(border);
    v.stick_knob->set_background_color(drawn.pad_look ? transparent : Color{255, 255, 255, 90});
    set_shown(v.ring_img, drawn.pad_look);
    set_shown(v.knob_img, drawn.pad_look);
}

void restyle_button(View& v, int index, const Drawn& drawn, const Scale& scale) {
    const Button& button = buttons[index];
    const Screen screen = current_screen(drawn);
    const float diameter = 2 * button_radius(index, screen) * dp_height;
    const Point at = centre(index, screen);
    Element* element = v.button_el[index];
    place_centred(element, scale.dp(at.x), scale.dp(at.y), button.wide ? 2.4f * diameter : diameter, diameter);
    element->set_border_radius(diameter / 2);
    // The bits decide, not the finger: UNIFORM and the left arrow share 0002 and light together if
    // both are shown.
    const bool pressed = button.action == action_none && (drawn.held & button.mask) != 0;
    const bool cap = drawn.pad_look && pad_look_cap(index);
    if (v.cap_img[index] != nullptr) {
        set_shown(v.cap_img[index], cap && !pressed);
        set_shown(v.cap_img_on[index], cap && pressed);
        set_shown(v.pad_label[index], cap);
    }
    // The start button's label stays hidden, as build_button gave it a triangle instead.
    if (index != start_button)
        set_shown(v.button_label[index], !cap);
    if (cap) {
        static const Color pad_label_colours[] = {{255, 225, 74, 255}, {242, 242, 242, 255}, {26, 10, 0, 255}};
        element->set_border_width(0);
        element->set_background_color(transparent);
        v.pad_label[index]->set_color(pad_label_colours[button.cap - cap_pass]);
    } else if (drawn.pad_look) {
        element->set_border_width(3);
        element->set_background_color(pressed ? Color{246, 212, 0, 220} : Color{13, 26, 58, 235});
        element->set_border_color(Color{143, 239, 245, 200});
        v.button_label[index]->set_color(Color{242, 242, 242, 255});
    } else {
        element->set_border_width(3);
        element->set_background_color(pressed ? pressed_fill : normal_fill);
        element->set_border_color(normal_border);
        v.button_label[index]->set_color(label_colour);
    }
}

void restyle(View& v, const Drawn& drawn) {
    // The height is never 0: it starts at 1, the event watch keeps it at 1 or more, and the update
    // stores only positive sizes.
    const Scale scale{dp_height / drawn.height};
    set_shown(v.pad_ground, drawn.pad_look);
    restyle_stick(v, drawn, scale);
    for (int index = 0; index < button_count; index++)
        restyle_button(v, index, drawn, scale);
}

void show(View& v) {
    if (!v.built)
        build(v);
    Shared& state = shared();
    Drawn drawn;
    {
        // The lock ends before the UI work, because apply_buttons takes it again. The values go in
        // by position, so their order has to match Drawn's fields.
        std::lock_guard lock(state.mutex);
        drawn = {state.screen_w, state.screen_h, pad_look,       state.held,
                 state.base_x,   state.base_y,   state.stick_dx, state.stick_dy};
    }
    v.context.open();
    apply_buttons(v, current_screen(drawn));
    // -1 means no stick finger, so the stick rests at its default place: 172.8, 504 in a window
    // 720 high.
    if (drawn.base_x < 0) {
        drawn.base_x = 0.24f * drawn.height;
        drawn.base_y = 0.7f * drawn.height;
    }
    if (!v.drawn_valid || !(drawn == v.drawn)) {
        restyle(v, drawn);
        v.drawn = drawn;
        v.drawn_valid = true;
    }
    v.context.close();
    if (!v.shown) {
        dideveui::show_context(v.context, "");
        v.shown = true;
    }
}

// Cleans up only on the change from shown to hidden. With the fingers cleared, dideveute zeroes
// the held bits and the stick, and a finger still down is ignored until it lands again.
void hide(View& v) {
    if (!v.shown)
        return;
    dideveui::hide_context(v.context);
    v.shown = false;
    Shared& state = shared();
    std::lock_guard lock(state.mutex);
    state.fingers.clear();
    dideveute(state);
    // A press the game did not read before the controls went must not
    // reach it when they come back, maybe minutes later.
    state.latched = 0;
}

// Prints only when the status word changes. The word holds just whether there is a controller, so
// going from one to two prints nothing.
void log_status(uint32_t status, int joysticks) {
    View& v = view();
    if (status == v.status)
        return;
    v.status = status;
    std::fprintf(stderr,
                 "[touch] controls %s: setting %d, two screens %d, controllers %d, game %d, menu %d, touched last %d\n",
                 status & 64 ? "up" : "down", (status & 1) != 0, (status & 2) != 0, joysticks, (status & 8) != 0,
                 (status & 16) != 0, (status & 32) != 0);
    for (int index = 0; index < joysticks; index++) {
        const char* name = SDL_JoystickNameForIndex(index);
        std::fprintf(stderr, "[touch]   joystick %d: %s\n", index, name != nullptr ? name : "");
    }
}

bool decide_visible() {
    const InputServices& services = input_services();
    menu_open = dideveui::is_context_capturing_input();
    const bool setting = general_flag("touch_controls");
    const bool started = divederirid::is_game_started();
    const bool two_screens = services.ds_active();
    const int screen_mode = services.ds_screen_mode();
    const int joysticks = SDL_NumJoysticks();
    // The signed difference survives the tick counter's wrap: touch at 5 and pad at FFFFFFF0 give
    // 21, so touch is later. A tie counts as not touched.
    const bool touched_last = static_cast<int32_t>(last_touch - last_pad) > 0;
    bool show = false;
    // With one screen, a connected controller hides the controls until a finger is the last input,
    // and pad or keyboard use hides them again. With two, a controller hides them unless the
    // screen mode is 3, whatever was used last.
    if (setting && started && !menu_open) {
        if (two_screens)
            show = screen_mode == 3 || joysticks < 1;
        else
            show = joysticks < 1 || touched_last;
    }
    pad_look = two_screens && (screen_mode == 3 || (services.ds_mode() == 3 && services.ds_second_on_top() != 0 &&
                                                    services.ds_panel_first() == 0));
    // log_status tests these bits by value, so both places have to change together.
    const uint32_t status = (setting ? 1u : 0u) | (two_screens ? 2u : 0u) | (joysticks > 0 ? 4u : 0u) |
                            (started ? 8u : 0u) | (menu_open ? 16u : 0u) | (touched_last ? 32u : 0u) |
                            (show ? 64u : 0u);
    log_status(status, joysticks);
    return show;
}

} // namespace
} // namespace quarn::touch

using namespace quarn::touch;

// Order matters: decide_visible sets the menu and look flags, then the size is stored, and only
// then does show read them.
void quarn::touch_controls_update(SDL_Window* game_window) {
    touch::window = game_window;
    const bool show = decide_visible();
    int width = 0;
    int height = 0;
    if (game_window != nullptr)
        SDL_GetWindowSize(game_window, &width, &height);
    // A null window or a zero size keeps the last positive size.
    if (width > 0 && height > 0) {
        Shared& state = shared();
        std::lock_guard lock(state.mutex);
        state.screen_w = static_cast<float>(width);
        state.screen_h = static_cast<float>(height);
    }
    // Set before hide clears the fingers, so the poll stops reading first.
    touch::visible = show;
    View& v = view();
    if (show)
        touch::show(v);
    else
        hide(v);
}
