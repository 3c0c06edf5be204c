/*
 * Draws the controllers page: a row for each of four players, with buttons to identify and move
 * controllers, and below them a block that turns phone controllers on and shows a code to scan.
 * The constructor builds the elements once, and from then on the panel polls. Each Update event
 * compares the ports and the phones with the values last drawn, redraws where they differ and
 * queues the next Update. The button callbacks therefore change only the underlying state and
 * leave the texts to the refresh. A count of living panels lets players_page_shown answer without
 * a pointer to the page.
 */
#include "players_panel.hpp"

#include "launcher_elements.hpp"

#include <ui/kit.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>
#include <dideveui/ui_tabs.hpp>
#include <ui/settings_tabs.hpp>
#include <input/controllers.hpp>
#include <input/phone_pads.hpp>

#include <SDL.h>
#include <qrcodegen/qrcodegen.hpp>

#include <atomic>
#include <variant>

namespace quarn::players {
namespace {

using dideveui::AlignItems;
using dideveui::ButtonSize;
using dideveui::ButtonStyle;
using dideveui::Color;
using dideveui::Display;
using dideveui::FlexDirection;
using dideveui::WhiteSpace;
using Typography = dideveui::theme::Typography;
namespace theme = dideveui::theme;

// With no phone joined this long after the address showed, the page says
// what usually keeps a phone out.
constexpr uint32_t trouble_after_ms = 20000;
// The side of one square of the code. With the margin below it sets the size of the holder in
// draw_qr: a code 25 modules wide gives 8 × 25 + 2 × 24 = 248.
constexpr float module_dp = 8;
constexpr float quiet_zone_dp = 24;

// Panels alive: the page exists while its tab is the one rendered.
std::atomic<int> panels{0};

// The 0u stands where ControllersPanel passes its event mask, so a plain div asks for no events.
dideveui::Element* div(dideveui::Element* parent) {
    return dideveui::get_current_context().create_element<dideveui::Element>(parent, 0u, "div", false);
}

dideveui::Label* label(dideveui::Element* parent, const std::string& text, Typography typography) {
    return dideveui::get_current_context().create_element<dideveui::Label>(parent, text, typography);
}

// A button keeps its label on one line and never shrinks, so a row that is short of room has to
// wrap whole buttons instead of squeezing them.
dideveui::Button* button(dideveui::Element* parent, const std::string& text, ButtonStyle style,
                         ButtonSize size = ButtonSize::Size60) {
    auto* made = dideveui::get_current_context().create_element<dideveui::Button>(parent, text, style, size);
    made->set_flex_shrink(0);
    made->set_white_space(WhiteSpace::NoWrap);
    return made;
}

// Only `grid` departs from the defaults of PanelOptions: the player rows pass false and the phone
// block true.
ui::PanelOptions row_panel(bool grid) {
    ui::PanelOptions options;
    options.grid = grid;
    return options;
}

// Reads the phone_controllers flag from the General settings' table, where it starts off. The
// option has to be there as a bool before this page is refreshed, as std::get<bool> throws
// std::bad_variant_access for any other type.
bool phones_on() {
    return std::get<bool>(dideveui::config::get_general_config().get_option_value("phone_controllers"));
}

// Turned on from the keyboard or a controller, the focus goes to the tab:
// the button now turns the phones off again, and the first press of a
// phone that joins, or a second press meant for something else, would
// land on it.
void flip_phones(dideveui::Button* pressed) {
    dideve::config::Config& general = dideveui::config::get_general_config();
    // The new value comes from the stored setting, not from the button's text, which may lag by
    // one Update. The button isn't restyled here: refresh_phones notices the changed setting and
    // does it.
    const bool on = !phones_on();
    general.update_option_value("phone_controllers", on);
    general.save_config();
    if (on && dideveui::get_current_context().get_focused_element() == pressed)
        dideveui::config::get_config_modal()->get_tab_set()->focus_on_active_tab();
}

// build_phone_block puts the bullet in front of each line, so the texts are written without one.
const char* const join_steps[] = {
    "Turn a pad on: it takes the next free player.",
    "Reconnect and you get your player back.",
    "The keyboard always plays as player 1.",
    "Pick sides on the game's Controller Select.",
    "DualSense: hold Create + PS, then pair in Bluetooth.",
};

// The order of the tests matters. While the phones are off the address is not looked at, and an
// empty address is dealt with before the two texts that print it. The trouble text replaces the
// invitation to scan, though the code itself stays on the page.
std::string address_text(bool on, const std::string& address, bool trouble) {
    if (!on)
        return "Turn on, then scan the code with a phone on the same Wi-Fi.";
    if (address.empty())
        return "On, but this computer isn't on a network.";
    if (trouble)
        return "Phone can't connect? Check it's on the same Wi-Fi as this computer.\nThe address:\n" +
               two_lines(address);
    return "Scan the code with a phone,\nor open " + two_lines(address) + "\nTurn the phone sideways to play.";
}

} // namespace

// Breaks the text before its first question mark, which then opens the second line: "abc?de"
// becomes "abc" and "?de". Without a question mark it comes back unchanged. The label that shows
// it has to keep line breaks, which is why address_label is set to PreLine.
std::string two_lines(const std::string& address) {
    const size_t question = address.find('?');
    if (question == std::string::npos)
        return address;
    return address.substr(0, question) + "\n" + address.substr(question);
}

ControllersPanel::ControllersPanel(dideveui::ResourceId id, dideveui::Element* parent)
    : Element(id, parent, dideveui::event_mask(dideveui::EventType::Update), "div", false) {
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Column);
    set_padding(24);
    set_gap(10);
    set_width(100, dideveui::Unit::Percent);
    set_height(100, dideveui::Unit::Percent);
    set_overflow_y(dideveui::Overflow::Auto);
    set_as_navigation_container(dideveui::NavigationType::GridLines);
    // The refresh functions use the elements made here without checking most of them for null, so
    // the rows and the phone block must all exist before the first Update is handled.
    for (size_t p = 0; p < 4; p++)
        build_player_row(p);
    build_phone_block();
    // A count and not a flag, so that the answer stays right if a new page is built before the old
    // one is destroyed. The destructor takes it down again.
    ++panels;
    // Starts the polling. process_event queues every later Update itself but needs this first one.
    queue_update();
}

ControllersPanel::~ControllersPanel() { --panels; }

// `p` runs from 0 to 3 and doubles as the port number given to the controller calls; only the
// texts count from 1. The elements that change later are stored under this index for
// refresh_ports, and the rest are set once here.
void ControllersPanel::build_player_row(size_t p) {
    const dideveui::ContextId context = dideveui::get_current_context();
    row[p] = div(this);
    row[p]->set_flex_shrink(0);
    dideveui::Element* inner = ui::panel(context, row[p], row_panel(false));
    row[p]->set_as_navigation_container(dideveui::NavigationType::GridColumns);
    inner->set_display(Display::Flex);
    inner->set_flex_direction(FlexDirection::Row);
    inner->set_align_items(AlignItems::Center);
    inner->set_gap(18);
    // Where the row is too narrow for the device's name and the buttons
    // together, the buttons go on to a line of their own rather than the
    // name being cut.
    inner->set_flex_wrap(dideveui::FlexWrap::Wrap);
    inner->set_row_gap(9);
    inner->set_min_height(81);
    inner->set_padding_left(18);
    inner->set_padding_right(18);

    const std::string number = std::to_string(p + 1);
    dideveui::Element* chip = div(inner);
    chip->set_width(60);
    chip->set_height(54);
    chip->set_flex_shrink(0);
    chip->set_border_radius(4.5f);
    chip->set_background_color(launcher::PlayerFooter::player[p]);
    chip->set_display(Display::Flex);
    chip->set_align_items(AlignItems::Center);
    chip->set_justify_content(dideveui::JustifyContent::Center);
    label(chip, number, Typography::Title)->set_color(Color{2, 7, 18, 255});
    dideveui::Label* name = label(inner, "PLAYER " + number, Typography::Title);
    name->set_font_size(45);
    name->set_flex_shrink(0);
    name->set_white_space(WhiteSpace::NoWrap);
    status[p] = label(inner, "No controller", Typography::Body);
    status[p]->set_font_size(30);
    status[p]->set_font_weight(600);
    // The status takes up the spare width, which pushes the buttons to the far end of the row. It
    // doesn't shrink, so a long device name makes the row wrap.
    status[p]->set_flex_grow(1);
    status[p]->set_flex_shrink(0);
    status[p]->set_white_space(WhiteSpace::NoWrap);
    status[p]->set_overflow(dideveui::Overflow::Hidden);

    // The callbacks run after this function has returned, so they hold the port by value.
    const int port = static_cast<int>(p);
    layout[p] = button(inner, "Buttons: Auto", ButtonStyle::Neutral);
    // Waits disabled until refresh_ports gets a layout name that isn't empty for this port.
    layout[p]->set_enabled(false);
    layout[p]->add_pressed_callback([port] { port_layout_next(port); });
    identify[p] = button(inner, "Identify", ButtonStyle::Secondary);
    identify[p]->set_enabled(false);
    identify[p]->add_pressed_callback([port] { identify_port(port); });
    // Both move controllers, so that they wait disabled, as Identify does,
    // until a controller is on one of their ports (the refresh).
    dideveui::Button* first = button(inner, "Make Player 1", ButtonStyle::Neutral);
    first->set_enabled(false);
    // Player 1 can't be swapped with itself, so its button is hidden, gets no callback and isn't
    // stored. refresh_ports skips a null entry, so make_first[0] has to stay null.
    if (p == 0) {
        first->set_visibility(dideveui::Visibility::Hidden);
    } else {
        first->add_pressed_callback([port] { swap_ports(0, port); });
        make_first[p] = first;
    }
    // The label counts players from 1 and the callback counts ports from 0: the row with p = 0
    // reads "Swap with 2" and swaps ports 0 and 1.
    dideveui::Button* swap = button(inner, p < 3 ? "Swap with " + std::to_string(p + 2) : "Swap", ButtonStyle::Neutral);
    swap->set_min_width(200);
    swap->set_enabled(false);
    // The last row has no next player. swap_next[3] has to stay null, because refresh_ports reads
    // pad[p + 1] for each button stored there, and pad[4] would be past the end.
    if (p == 3) {
        swap->set_visibility(dideveui::Visibility::Hidden);
    } else {
        swap->add_pressed_callback([port] { swap_ports(port, port + 1); });
        swap_next[p] = swap;
    }
}

// The code, the state and the switch go on the left, the fixed joining steps on the right.
// Everything is built as if the phones were off; refresh_phones fills in the address, the count
// and the colours. The block itself is kept so that the page can scroll to it when a code appears.
void ControllersPanel::build_phone_block() {
    const dideveui::ContextId context = dideveui::get_current_context();
    dideveui::Element* block = div(this);
    phone_block = block;
    block->set_margin_top(6);
    block->set_flex_shrink(0);
    dideveui::Element* inner = ui::panel(context, block, row_panel(true));
    block->set_as_navigation_container(dideveui::NavigationType::GridColumns);
    inner->set_display(Display::Flex);
    inner->set_flex_direction(FlexDirection::Row);
    inner->set_align_items(AlignItems::FlexStart);
    inner->set_gap(30);
    inner->set_padding(24);

    dideveui::Element* left = div(inner);
    left->set_display(Display::Flex);
    left->set_flex_direction(FlexDirection::Row);
    left->set_gap(24);
    left->set_flex_grow(1);
    left->set_flex_shrink(1);
    qr_holder = div(left);
    // Relative, so that the absolutely placed squares of draw_qr are measured from this holder's
    // corner. It stays out of the layout until there is an address, or an empty white box would
    // show.
    qr_holder->set_position(dideveui::Position::Relative);
    qr_holder->set_flex_shrink(0);
    qr_holder->set_background_color(Color{255, 255, 255, 255});
    qr_holder->set_display(Display::None);

    dideveui::Element* text = div(left);
    text->set_display(Display::Flex);
    text->set_flex_direction(FlexDirection::Column);
    text->set_align_items(AlignItems::Stretch);
    text->set_gap(15);
    text->set_flex_grow(1);
    text->set_flex_shrink(1);
    text->set_min_width(420);
    dideveui::Element* header = div(text);
    header->set_display(Display::Flex);
    header->set_flex_wrap(dideveui::FlexWrap::Wrap);
    header->set_align_items(AlignItems::Center);
    header->set_column_gap(18);
    header->set_row_gap(9);
    dideveui::Label* title = label(header, "PHONE CONTROLLERS", Typography::Title);
    title->set_color(theme::color::Secondary);
    title->set_white_space(WhiteSpace::NoWrap);
    pill = div(header);
    pill->set_height(42);
    pill->set_flex_shrink(0);
    pill->set_padding_left(12);
    pill->set_padding_right(12);
    pill->set_border_width(3);
    pill->set_border_radius(theme::border::radius_sm);
    pill->set_border_color(theme::color::BorderSoft);
    pill->set_display(Display::Flex);
    pill->set_align_items(AlignItems::Center);
    pill_label = label(pill, "OFF", Typography::Heading);
    pill_label->set_font_size(27);
    pill_label->set_white_space(WhiteSpace::NoWrap);
    address_label = label(text, "", Typography::Body);
    address_label->set_color(theme::color::TextDim);
    address_label->set_white_space(WhiteSpace::PreLine);
    address_label->set_font_size(27);
    address_label->set_line_height(39);
    dideveui::Element* buttons = div(text);
    buttons->set_display(Display::Flex);
    buttons->set_flex_direction(FlexDirection::Row);
    on_off = button(buttons, "Turn on", ButtonStyle::Primary, ButtonSize::Size72);
    // The button is passed along so that flip_phones can tell whether it holds the focus. The
    // callback captures the panel, so it must not run once the panel is gone.
    on_off->add_pressed_callback([this] { flip_phones(on_off); });

    dideveui::Element* right = div(inner);
    right->set_display(Display::Flex);
    right->set_flex_direction(FlexDirection::Column);
    right->set_gap(9);
    right->set_width(540);
    right->set_min_width(450);
    right->set_max_width(720);
    right->set_flex_grow(1);
    right->set_flex_shrink(1);
    dideveui::Label* how = label(right, "HOW PLAYERS JOIN", Typography::Caption);
    how->set_color(Color{143, 239, 245, 255});
    how->set_margin_bottom(6);
    for (const char* step : join_steps) {
        dideveui::Label* line = label(right, std::string("•  ") + step, Typography::Body);
        line->set_font_size(27);
        line->set_line_height(33);
        line->set_color(theme::color::TextDim);
    }
}

void ControllersPanel::process_event(const dideveui::Event& event) {
    if (event.type != dideveui::EventType::Update)
        return;
    refresh_ports();
    refresh_phones();
    // Each Update queues the next, which keeps the page polling for as long as it exists. Without
    // this line it would stay as last drawn.
    queue_update();
}

void ControllersPanel::refresh_ports() {
    // Layouts are compared apart from the descriptions, because a layout can change while the same
    // controller stays on its port. This loop therefore has to come before the early return below.
    // An empty name disables the button and takes the layout out of its text.
    for (size_t p = 0; p < 4; p++) {
        const std::string name = port_layout(static_cast<int>(p));
        if (name == last_layout[p])
            continue;
        last_layout[p] = name;
        layout[p]->set_text(name.empty() ? "Buttons" : "Buttons: " + name);
        layout[p]->set_enabled(!name.empty());
    }
    const std::array<std::string, 4> ports = port_descriptions();
    if (ports == last_port)
        return;
    // The keyboard alone on player 1 is no controller to move.
    std::array<bool, 4> pad{};
    for (size_t p = 0; p < 4; p++)
        pad[p] = !ports[p].empty() && ports[p] != "Keyboard";
    // The two moving buttons are set before the row's own change is tested, as a swap also depends
    // on the next row. With a pad on player 2 only, row 1 must offer "Swap with 2" although its
    // own port is empty and unchanged.
    for (size_t p = 0; p < 4; p++) {
        if (make_first[p] != nullptr)
            make_first[p]->set_enabled(pad[p]);
        if (swap_next[p] != nullptr)
            swap_next[p]->set_enabled(pad[p] || pad[p + 1]);
        if (ports[p] == last_port[p])
            continue;
        last_port[p] = ports[p];
        // In use is wider than `pad`: the keyboard alone on player 1 gets its name, the full
        // colour and player 1's frame, while Identify stays disabled.
        const bool in_use = !ports[p].empty();
        status[p]->set_text(in_use ? ports[p] : "No controller");
        status[p]->set_color(theme::color::TextDim, in_use ? 255 : 179);
        const std::string frame = in_use ? "panel_frame_p" + std::to_string(p + 1) : "panel_frame";
        ui::set_panel_frame(dideveui::get_current_context(), row[p], frame.c_str());
        identify[p]->set_enabled(pad[p]);
    }
}

void ControllersPanel::refresh_phones() {
    const std::string address = phone_pads_url();
    const int count = phone_count();
    const uint32_t now = SDL_GetTicks();
    // Needs no phone joined, an address on show and the full wait gone by: shown at 1000, it turns
    // true at 21000. The subtraction is unsigned, so the span stays right when SDL_GetTicks wraps
    // round to 0.
    const bool stuck = count == 0 && address_shown_since != 0 && now - address_shown_since >= trouble_after_ms;
    // The setting counts too: offline, turning on changes no address, and
    // the button would go on offering to turn on.
    const bool on = phones_on();
    if (address == last_address && count == last_count && stuck == trouble && int(on) == last_on)
        return;
    // A code that appears while the page shows (the phones just turned on)
    // makes the block taller: the page shows it whole, the way in and all.
    const bool appeared = !address.empty() && last_address.empty();
    // A 0 in address_shown_since means that no address is on show, so one first seen at tick 0 is
    // stored as 1, or its wait would never count. A different address starts the wait again.
    if (address != last_address)
        address_shown_since = address.empty() ? 0 : (now == 0 ? 1 : now);
    trouble = stuck;
    last_address = address;
    last_count = count;
    last_on = on;

    on_off->set_text(on ? "Turn off" : "Turn on");
    on_off->apply_button_style(on ? ButtonStyle::Danger : ButtonStyle::Primary);
    // The number is of phones joined, so with the setting on and nobody there yet the pill reads
    // "0 ON".
    pill_label->set_text(on ? std::to_string(count) + " ON" : "OFF");
    pill_label->set_color(on ? theme::color::Success : theme::color::TextDim);
    pill->set_border_color(on ? theme::color::Success : theme::color::BorderSoft);
    address_label->set_text(address_text(on, address, trouble));
    draw_qr(address);
    // Comes after draw_qr, because the block has its new height only once the code is in it.
    if (appeared)
        phone_block->scroll_into_view(false);
}

// One dark square per dark module on a white holder, which leaves the
// quiet zone that readers need around the code.
void ControllersPanel::draw_qr(const std::string& address) {
    // The squares are made afresh on each call, so the old ones go first, even when the address is
    // empty and the holder is only hidden.
    qr_holder->clear_children();
    if (address.empty()) {
        qr_holder->set_display(Display::None);
        return;
    }
    qr_holder->set_display(Display::Block);
    // The library picks the smallest code that holds the text at medium error correction, so n
    // grows with the address. It throws if the text is too long for the largest one.
    const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(address.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int n = code.getSize();
    const float side = module_dp * static_cast<float>(n) + 2 * quiet_zone_dp;
    qr_holder->set_width(side);
    qr_holder->set_height(side);
    for (int y = 0; y < n; y++) {
        for (int x = 0; x < n; x++) {
            // Light modules are skipped and let the holder's white show through. A dark one at x =
            // 2, y = 0 is placed at left 24 + 8 × 2 = 40 and top 24.
            if (!code.getModule(x, y))
                continue;
            dideveui::Element* dot = div(qr_holder);
            dot->set_position(dideveui::Position::Absolute);
            dot->set_left(quiet_zone_dp + module_dp * static_cast<float>(x));
            dot->set_top(quiet_zone_dp + module_dp * static_cast<float>(y));
            dot->set_width(module_dp);
            dot->set_height(module_dp);
            dot->set_background_color(Color{0, 0, 0, 255});
        }
    }
}

} // namespace quarn::players

// Both tests are needed: a panel can exist while the settings are closed, and the settings can be
// open on another tab. The count comes first, so without a panel the context isn't asked about.
bool quarn::players_page_shown() {
    return players::panels.load() > 0 && dideveui::is_context_shown(dideveui::config::get_config_context_id());
}
