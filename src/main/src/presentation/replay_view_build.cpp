// The replay screen's layout: the flash, the sliding banner, the corner
// mark and the control panel with its timeline and buttons.
#include "replay_view_elements.hpp"

#include <presentation/replay_screen_state.hpp>

#include <ui/kit.hpp>

#include <dideveui/theme.hpp>
#include <dideveui/ui_clickable.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_state.hpp>

#include <algorithm>
#include <functional>

namespace quarn::replay {
namespace {

using dideveui::Element;

constexpr dideveui::Color yellow{246, 212, 0, 255};
constexpr dideveui::Color red{226, 52, 64, 255};
constexpr dideveui::Color cyan{143, 239, 245, 255};
constexpr dideveui::Color button_text{242, 242, 242, 255};

// Creates through v.context, which build_view holds open during the whole build.
Element* div(View& v, Element* parent) { return v.context.create_element<Element>(parent, 0u, "div", false); }

void fill_parent(Element* element) {
    element->set_position(dideveui::Position::Absolute);
    element->set_inset(0);
}

// For elements that are only looked at: a press passes through them to the chip, the track or the
// tap layer underneath.
void no_pointer(Element* element) { element->set_pointer_events(dideveui::PointerEvents::None); }

// Takes no pointer, so a press on a button's words counts as a press on the button. Bold switches
// family, slant and weight together.
Element* label(View& v, Element* parent, const std::string& text, float size, dideveui::Color colour, bool bold) {
    Element* made = v.context.create_element<dideveui::Label>(parent, text, dideveui::theme::Typography::Body);
    made->set_font_size(size);
    made->set_color(colour);
    no_pointer(made);
    if (bold) {
        made->set_font_family("Barlow Condensed");
        made->set_font_style(dideveui::FontStyle::Italic);
        made->set_font_weight(800);
    }
    return made;
}

// Places a timeline press or drag along the track, 0 to 1.
void press_track(View& v, float x) {
    // A track starting at 100 and 800 wide turns a press at 500 into 0.5. A drag past either end
    // is held at 0 or 1, and a track without a width yet leaves the last position alone.
    const float left = v.track->get_absolute_left();
    const float width = v.track->get_client_width();
    if (width > 0)
        playback().input.drag_to = std::clamp((x - left) / width, 0.0F, 1.0F);
}

// Builds one chip and registers it where the view's updates look for it: the chip itself for
// changes of padding, its glyph for refresh_glyphs. The glyph starts empty and is filled at each
// opening. A caller whose words change later passes text_out to keep the label.
Element* button(View& v, Element* parent, int pad_button, SDL_Scancode key, const std::string& text,
                std::function<void()> action, Element** text_out = nullptr) {
    auto* chip = v.context.create_element<dideveui::Clickable>(parent);
    v.chips.push_back(chip);
    chip->set_flex_shrink(0);
    chip->set_position(dideveui::Position::Relative);
    chip->set_display(dideveui::Display::Flex);
    chip->set_flex_direction(dideveui::FlexDirection::Row);
    chip->set_align_items(dideveui::AlignItems::Center);
    chip->set_gap(10);
    chip->set_height(62);
    chip->set_padding_left(20);
    // This padding is the full layout's, and apply_labels sets the same 20 and 22 when it returns
    // to level 0.
    chip->set_padding_right(22);
    chip->set_background_color(dideveui::Color{13, 26, 58, 235});
    chip->set_border_width(2);
    chip->set_border_color(dideveui::Color{143, 239, 245, 97});
    chip->set_border_radius(6);
    chip->add_pressed_callback([action = std::move(action)](float, float) { action(); });
    // SDL numbers the A button 0, so no button has to be -1. The step buttons pass neither a
    // button nor a key and get no glyph element at all.
    if (pad_button >= 0 || key != SDL_SCANCODE_UNKNOWN) {
        Element* glyph = label(v, chip, "", 38, cyan, false);
        glyph->set_font_family("promptfont");
        v.glyphs.push_back({glyph, pad_button, key});
    }
    Element* words = label(v, chip, text, 38, button_text, true);
    words->set_white_space(dideveui::WhiteSpace::NoWrap);
    words->set_flex_shrink(0);
    if (text_out != nullptr)
        *text_out = words;
    return chip;
}

// Laid out at its resting place; the slide is a translation on top. The right edge rests at 48 +
// 640 = 688, so the opening offset of -760 puts the whole banner off the left side.
void build_banner(View& v) {
    v.banner = div(v, v.root);
    v.banner->set_position(dideveui::Position::Absolute);
    v.banner->set_left(48);
    v.banner->set_top(30);
    v.banner->set_width(640);
    v.banner->set_height(118);
    no_pointer(v.banner);
    Element* box = div(v, v.banner);
    box->set_position(dideveui::Position::Absolute);
    box->set_left(0);
    box->set_top(0);
    box->set_right(0);
    // Leaves 12 at the bottom: 8 for the strip below and a gap of 4.
    box->set_bottom(12);
    ui::PanelOptions options;
    options.frame = "header_bevel";
    options.corner = 20;
    options.edge = 24;
    options.keep_position = true;
    Element* face = ui::panel(v.context, box, options);
    face->set_height(100, dideveui::Unit::Percent);
    face->set_display(dideveui::Display::Flex);
    face->set_align_items(dideveui::AlignItems::Center);
    face->set_justify_content(dideveui::JustifyContent::Center);
    no_pointer(face);
    label(v, face, "INSTANT REPLAY", 82, yellow, true);
    Element* strip = div(v, v.banner);
    strip->set_position(dideveui::Position::Absolute);
    strip->set_left(0);
    strip->set_right(0);
    strip->set_bottom(0);
    strip->set_height(8);
    no_pointer(strip);
    ui::stretch(v.context, strip, "rule_flame");
}

// The banner's counterpart on the right: apply_fades gives it the reverse of the controls'
// opacity, so it shows when they are gone. The dot is an element of its own because it blinks
// while the word stays steady.
void build_corner(View& v) {
    v.corner = div(v, v.root);
    v.corner->set_position(dideveui::Position::Absolute);
    v.corner->set_top(30);
    v.corner->set_right(48);
    v.corner->set_display(dideveui::Display::Flex);
    v.corner->set_flex_direction(dideveui::FlexDirection::Row);
    v.corner->set_align_items(dideveui::AlignItems::Center);
    v.corner->set_gap(12);
    no_pointer(v.corner);
    v.corner_dot = div(v, v.corner);
    v.corner_dot->set_width(20);
    v.corner_dot->set_height(20);
    // Half the side, which makes the square a circle.
    v.corner_dot->set_border_radius(10);
    v.corner_dot->set_background_color(red);
    label(v, v.corner, "REPLAY", 48, yellow, true);
}

void build_timeline(View& v, Element* row) {
    auto* track = v.context.create_element<dideveui::Clickable>(row, true);
    v.track = track;
    track->set_position(dideveui::Position::Relative);
    track->set_flex_grow(1);
    track->set_height(64);
    // The handlers hold the View by reference, which works because view() returns one object that
    // is never destroyed.
    track->add_pressed_callback([&v](float x, float) { press_track(v, x); });
    track->add_dragged_callback([&v](float x, float, dideveui::DragPhase phase) {
        press_track(v, x);
        // Stays true until the drag's end phase, which also keeps the controls from fading
        // meanwhile. A plain press moves the position without touching it.
        playback().input.dragging = phase != dideveui::DragPhase::End;
    });
    Element* bar = div(v, track);
    bar->set_position(dideveui::Position::Absolute);
    bar->set_left(0);
    // Bar, ticks and thumb are each centred in the track's height of 64: 22 + 20 + 22, 14 + 36 +
    // 14 and 4 + 56 + 4. A new track height means new tops for all three.
    bar->set_top(22);
    bar->set_right(0);
    bar->set_height(20);
    bar->set_background_color(dideveui::Color{7, 15, 34, 255});
    bar->set_border_width(2);
    bar->set_border_color(dideveui::Color{143, 239, 245, 128});
    bar->set_border_radius(3);
    no_pointer(bar);
    // Has no width yet; apply_timeline sets it as a percentage. The overflow is hidden so that the
    // art inside is cut at the played part.
    v.fill = div(v, bar);
    v.fill->set_position(dideveui::Position::Absolute);
    v.fill->set_left(0);
    v.fill->set_top(0);
    v.fill->set_bottom(0);
    v.fill->set_overflow(dideveui::Overflow::Hidden);
    no_pointer(v.fill);
    ui::stretch(v.context, v.fill, "rule_flame");
    // The whole pool is made now and hidden, and refresh_ticks places as many as there are marks.
    for (Element*& tick : v.ticks) {
        tick = div(v, track);
        tick->set_position(dideveui::Position::Absolute);
        tick->set_left(0);
        tick->set_top(14);
        tick->set_width(4);
        tick->set_height(36);
        // Half the width to the left, so the tick's middle and not its edge stands on its time.
        // The thumb does the same with 7 of its 14.
        tick->set_margin_left(-2);
        tick->set_background_color(cyan);
        tick->set_display(dideveui::Display::None);
        no_pointer(tick);
    }
    // Made after the ticks, so it is drawn over them.
    v.thumb = div(v, track);
    v.thumb->set_position(dideveui::Position::Absolute);
    v.thumb->set_left(0);
    v.thumb->set_top(4);
    v.thumb->set_width(14);
    v.thumb->set_height(56);
    v.thumb->set_margin_left(-7);
    v.thumb->set_background_color(yellow);
    no_pointer(v.thumb);
    ui::selector_caps(v.context, v.thumb);
    v.clock = label(v, row, "0.0", 48, yellow, true);
    // A fixed least width and right alignment keep the track, which takes the rest of the row,
    // from changing size as the clock's digits change.
    v.clock->set_min_width(112);
    v.clock->set_text_align(dideveui::TextAlign::Right);
}

// The handlers only raise flags; nothing is played, saved or closed inside a UI callback. They
// keep a reference to the playback's input, so that object must stay in place as long as the
// buttons exist.
void build_buttons(View& v, Element* row) {
    PlaybackInput& input = playback().input;
    // The words given here and for the speed are only a start: the first tick after each opening
    // writes the real ones through the kept labels.
    button(
        v, row, SDL_CONTROLLER_BUTTON_A, SDL_SCANCODE_SPACE, "PAUSE", [&input] { input.press_play = true; },
        &v.play_label);
    // Kept apart from the other chips, since the narrowest layout hides these two.
    v.step_chips[0] = button(v, row, -1, SDL_SCANCODE_UNKNOWN, "<", [&input] { input.press_step = -1; });
    v.step_chips[1] = button(v, row, -1, SDL_SCANCODE_UNKNOWN, ">", [&input] { input.press_step = 1; });
    button(
        v, row, SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_V, "FULL SPEED", [&input] { input.press_speed = true; },
        &v.speed_label);
    // An empty element that takes the spare width and so pushes the last three buttons to the
    // right end.
    div(v, row)->set_flex_grow(1);
    button(v, row, SDL_CONTROLLER_BUTTON_START, SDL_SCANCODE_H, "HIDE", [&input] { input.press_hide = true; });
    // Raises the same flag as quarn::replay_save, just as BACK below shares its flag with
    // quarn::replay_close.
    button(
        v, row, SDL_CONTROLLER_BUTTON_Y, SDL_SCANCODE_S, "SAVE", [] { want_save = true; }, &v.save_label);
    button(v, row, SDL_CONTROLLER_BUTTON_X, SDL_SCANCODE_BACKSPACE, "BACK", [] { want_close = true; });
}

// Pinned to both sides of the screen, so its width follows the window; compact_level measures this
// element to choose the layout.
void build_controls(View& v) {
    v.controls = div(v, v.root);
    v.controls->set_position(dideveui::Position::Absolute);
    v.controls->set_left(48);
    v.controls->set_right(48);
    v.controls->set_bottom(30);
    v.controls->set_height(212);
    ui::PanelOptions options;
    options.frame = "panel_frame";
    options.corner = 16;
    options.edge = 16;
    options.grid = true;
    options.chrome = true;
    options.chrome_size = 20;
    options.keep_position = true;
    Element* face = ui::panel(v.context, v.controls, options);
    face->set_height(100, dideveui::Unit::Percent);
    face->set_display(dideveui::Display::Flex);
    face->set_flex_direction(dideveui::FlexDirection::Column);
    face->set_justify_content(dideveui::JustifyContent::SpaceBetween);
    face->set_padding_top(30);
    face->set_padding_bottom(26);
    face->set_padding_left(46);
    face->set_padding_right(46);
    Element* timeline = div(v, face);
    timeline->set_display(dideveui::Display::Flex);
    timeline->set_flex_direction(dideveui::FlexDirection::Row);
    timeline->set_align_items(dideveui::AlignItems::Center);
    timeline->set_gap(30);
    build_timeline(v, timeline);
    v.button_row = div(v, face);
    v.button_row->set_display(dideveui::Display::Flex);
    v.button_row->set_flex_direction(dideveui::FlexDirection::Row);
    v.button_row->set_align_items(dideveui::AlignItems::Center);
    // The full layout's gap, repeated in apply_labels for level 0.
    v.button_row->set_gap(18);
    build_buttons(v, v.button_row);
}

} // namespace

// Made on the first call. Handlers hold references into it, so it must stay a single object that
// never moves.
View& view() {
    // Never destroyed: UI callbacks may still reach it while the process ends.
    static View* made = new View;
    return *made;
}

// Run once, from view_show. Later siblings lie over earlier ones, so the order of creation is the
// stacking order: tap layer, flash, banner, corner mark, controls.
void build_view(View& v) {
    ui::load();
    v.context = dideveui::create_context();
    v.context.open();
    v.context.set_captures_input(true);
    v.context.set_captures_mouse(true);
    v.root = div(v, v.context.get_root_element());
    fill_parent(v.root);
    v.root->set_background_color(dideveui::theme::color::Transparent);
    // Covers the screen at the very bottom. The flash, banner and corner mark let presses through
    // to it, while the controls take those on their own area.
    auto* tap = v.context.create_element<dideveui::Clickable>(v.root);
    fill_parent(tap);
    tap->add_pressed_callback([](float, float) { playback().input.press_show = true; });
    v.flash = div(v, v.root);
    fill_parent(v.flash);
    v.flash->set_background_color(dideveui::Color{255, 255, 255, 255});
    no_pointer(v.flash);
    build_banner(v);
    build_corner(v);
    build_controls(v);
    v.context.close();
    // Set last, since view_tick uses the element pointers as soon as it is true.
    v.built = true;
}

} // namespace quarn::replay
