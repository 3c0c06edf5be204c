#include "firstrun_ui_parts.hpp"

#include <setup/firstrun_ui.hpp>

#include <dideveui/hint_input.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_state.hpp>

#include <memory>

namespace quarn::firstrun_ui {

namespace {

using namespace dideveui;
using T = theme::Typography;

constexpr ContextId no_context{0xFFFFFFFF};
constexpr Color gold{246, 212, 0, 255};
constexpr Color paper{242, 242, 242, 255};
constexpr Color muted{184, 196, 218, 255};
constexpr Color cyan{143, 239, 245, 255};
constexpr Color ink{7, 15, 34, 255};
// Builders give every text its design size times this.
constexpr float text_scale = 1.5f;

// The screen's own copy of the record: the handlers run on it.
struct Kit {
    ContextId context = no_context;
    Screen screen;
    bool up = false;
    ScreenParts parts;
};

Kit kit;

// The handler runs on a copy, so that it may show the next screen.
void run_first(const std::function<void()>& first, const std::function<void()>& second)
{
    std::function<void()> handler = first ? first : second;
    if (handler)
        handler();
}

void back_step() { run_first(kit.screen.on_back, kit.screen.on_exit); }
void exit_step() { run_first(kit.screen.on_exit, kit.screen.on_back); }

// The back input goes back; the menu button leaves the screen.
class FirstRunRoot : public Element {
public:
    FirstRunRoot(ResourceId id, Element* parent) : Element(id, parent, event_mask(EventType::MenuAction), "div", false)
    {
    }
    std::string_view get_type_name() override { return "FirstRunRoot"; }
    void process_event(const Event& event) override
    {
        if (event.type != EventType::MenuAction)
            return;
        MenuAction action = std::get<EventMenuAction>(event.variant).action;
        if (action == MenuAction::Back)
            back_step();
        else if (action == MenuAction::ToggleMenu)
            exit_step();
    }
};

// The hints follow the last used device: Choose, then Back or Exit as the
// screen offers them.
class FirstRunHints : public Element {
public:
    FirstRunHints(ResourceId id, Element* parent, bool back, bool exit)
        : Element(id, parent, event_mask(EventType::Update), "div", false), back(back), exit(exit)
    {
    }
    std::string_view get_type_name() override { return "FirstRunHints"; }
    void process_event(const Event& event) override
    {
        if (event.type != EventType::Update)
            return;
        auto [new_device, new_profile] = hint_input_info();
        if (new_device != device || new_profile != profile) {
            device = new_device;
            profile = new_profile;
            const bool keyboard = device == dideveinput::InputDevice::Keyboard;
            std::vector<HintItem> items = {{{MenuAction::Accept}, "Choose"}};
            if (back) {
                items.push_back({{MenuAction::Back}, "Back"});
                if (exit && !keyboard)
                    items.push_back({{MenuAction::ToggleMenu}, "Exit"});
            } else if (exit) {
                items.push_back({{keyboard ? MenuAction::Back : MenuAction::ToggleMenu}, "Exit"});
            }
            build_hint_row(get_current_context(), this, items, device, profile);
        }
        queue_update();
    }

private:
    bool back;
    bool exit;
    // A pair no input reports, so that the first update builds the row.
    dideveinput::InputDevice device = dideveinput::InputDevice::NoDevice;
    int profile = -2;
};

Element* make_div(Element* parent)
{
    return kit.context.create_element<Element>(parent, 0u, "div", false);
}

Label* make_text(Element* parent, const std::string& text, T typography, float design_size, const Color& color)
{
    auto* label = kit.context.create_element<Label>(parent, text, typography);
    label->set_font_size(design_size * text_scale);
    label->set_color(color);
    return label;
}

void paint_check(Element* box, Label* state, bool on)
{
    box->set_background_color(on ? gold : ink);
    state->set_text(on ? "ON" : "OFF");
    state->set_color(on ? gold : muted);
}

void build_check(Element* column, const Check& check)
{
    auto* row = kit.context.create_element<Button>(column, "", ButtonStyle::Secondary, ButtonSize::Size32);
    row->hide_focus_border();
    row->set_height(96);
    row->set_min_height(96);
    row->set_max_height(96);
    row->set_padding(15);
    row->set_display(Display::Flex);
    row->set_flex_direction(FlexDirection::Row);
    row->set_align_items(AlignItems::Center);
    row->set_justify_content(JustifyContent::FlexStart);
    row->set_gap(18);
    Element* box = make_div(row);
    box->set_width(36);
    box->set_height(36);
    box->set_min_width(36);
    box->set_border_width(3);
    box->set_border_radius(4.5f);
    box->set_border_color(gold);
    Element* texts = make_div(row);
    texts->set_display(Display::Flex);
    texts->set_flex_direction(FlexDirection::Column);
    texts->set_align_items(AlignItems::FlexStart);
    texts->set_gap(3);
    texts->set_flex_grow(1);
    make_text(texts, check.label, T::Subheading, 17, paper);
    Label* detail = make_text(texts, check.detail, T::Body, 12, muted);
    detail->set_text_align(TextAlign::Left);
    Label* state = make_text(row, "", T::Caption, 12, muted);
    state->set_min_width(51);
    paint_check(box, state, check.get());
    std::function<bool()> get = check.get;
    std::function<void(bool)> set = check.set;
    row->add_pressed_callback([get, set, box, state] {
        const bool now = !get();
        set(now);
        paint_check(box, state, now);
    });
    kit.parts.checks.push_back(row);
    kit.parts.check_states.push_back(state);
}

Button* make_button(Element* parent, const std::string& label, ButtonStyle style, std::function<void()> run)
{
    auto* button = kit.context.create_element<Button>(parent, label, style, ButtonSize::Size60);
    button->hide_focus_border();
    button->add_pressed_callback(std::move(run));
    return button;
}

void build_body(Element* column, const std::string& body)
{
    if (body.empty())
        return;
    size_t start = 0;
    while (true) {
        const size_t end = body.find('\n', start);
        const std::string line = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        Element* drawn = nullptr;
        if (line.empty()) {
            drawn = make_div(column);
            drawn->set_height(6);
        } else {
            drawn = make_text(column, line, T::Body, 15, paper);
            drawn->set_white_space(WhiteSpace::Normal);
            drawn->set_line_height(15 * 1.35f * text_scale);
            drawn->set_text_align(TextAlign::Left);
        }
        kit.parts.body_lines.push_back(drawn);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

void build_back_and_exit(Element* panel)
{
    const Screen& screen = kit.screen;
    const bool back_button = screen.on_back && screen.show_back;
    if (!back_button && !screen.on_exit)
        return;
    Element* row = make_div(panel);
    row->set_display(Display::Flex);
    row->set_flex_direction(FlexDirection::Row);
    row->set_justify_content(JustifyContent::SpaceBetween);
    row->set_margin_top(9);
    if (back_button)
        kit.parts.back = make_button(row, "Back", ButtonStyle::Neutral, back_step);
    else
        make_div(row);
    if (screen.on_exit)
        kit.parts.exit = make_button(row, screen.exit_label, ButtonStyle::Neutral, exit_step);
    for (Button* button : {kit.parts.back, kit.parts.exit})
        if (button != nullptr)
            button->set_min_width(165);
}

void build()
{
    const Screen& screen = kit.screen;
    kit.parts = ScreenParts{};
    kit.parts.context = kit.context;
    auto* root = kit.context.create_element<FirstRunRoot>(kit.context.get_root_element());
    root->set_position(Position::Absolute);
    for (auto side : {&Element::set_top, &Element::set_left, &Element::set_right, &Element::set_bottom})
        (root->*side)(0, Unit::Dp);
    root->set_display(Display::Flex);
    root->set_align_items(AlignItems::Center);
    root->set_justify_content(JustifyContent::Center);
    root->set_background_color(Color{4, 10, 26, 245});
    kit.parts.root = root;

    Element* panel = make_div(root);
    panel->set_position(Position::Relative);
    panel->set_width(1080);
    panel->set_max_width(96, Unit::Percent);
    panel->set_margin_bottom(45);
    panel->set_display(Display::Flex);
    panel->set_flex_direction(FlexDirection::Column);
    panel->set_gap(12);
    panel->set_padding(30);
    panel->set_background_color(theme::color::Background2);
    panel->set_as_navigation_container(NavigationType::Vertical);

    if (!screen.kicker.empty())
        make_text(panel, screen.kicker, T::Caption, 11, cyan);
    kit.parts.title = kit.context.create_element<Label>(panel, screen.title, T::DisplayMedium);
    kit.parts.title->set_color(theme::color::Secondary);
    make_div(panel)->set_height(6);
    build_body(panel, screen.body);
    for (const Check& check : screen.checks)
        build_check(panel, check);

    Element* buttons = make_div(panel);
    buttons->set_display(Display::Flex);
    buttons->set_flex_direction(FlexDirection::Column);
    buttons->set_gap(9);
    buttons->set_margin_top(9);
    for (size_t i = 0; i < screen.actions.size(); ++i) {
        const Action& action = screen.actions[i];
        Button* button = make_button(buttons, action.label, i == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary,
                                     action.run ? action.run : [] {});
        button->set_min_height(i == 0 ? 69 : 57);
        kit.parts.actions.push_back(button);
    }
    build_back_and_exit(panel);

    auto* hints = kit.context.create_element<FirstRunHints>(root, static_cast<bool>(screen.on_back),
                                                            static_cast<bool>(screen.on_exit));
    hints->set_position(Position::Absolute);
    hints->set_left(0);
    hints->set_right(0);
    hints->set_bottom(0);
    hints->set_height(64);
    hints->set_display(Display::Flex);
    hints->set_justify_content(JustifyContent::Center);
    hints->set_align_items(AlignItems::Center);
    hints->set_gap(45);
    hints->queue_update();
    kit.parts.hints = hints;

    Element* focus = kit.parts.exit;
    if (!kit.parts.actions.empty()) {
        const bool valid = screen.focus >= 0 && static_cast<size_t>(screen.focus) < kit.parts.actions.size();
        focus = kit.parts.actions[valid ? static_cast<size_t>(screen.focus) : 0];
    }
    kit.context.set_autofocus_element(focus);
}

} // namespace

void show(const Screen& screen)
{
    if (kit.context == no_context)
        kit.context = create_context();
    if (kit.up && is_context_shown(kit.context))
        hide_context(kit.context);
    kit.context.open();
    if (kit.parts.root != nullptr) {
        kit.context.clear_children();
        kit.parts = ScreenParts{};
    }
    kit.screen = screen;
    build();
    kit.context.close();
    show_context(kit.context, "");
    kit.up = true;
}

void hide()
{
    if (!kit.up)
        return;
    kit.up = false;
    if (kit.context != no_context && is_context_shown(kit.context))
        hide_context(kit.context);
}

bool shown() { return kit.up && kit.context != no_context && is_context_shown(kit.context); }

const ScreenParts& screen_parts() { return kit.parts; }

} // namespace quarn::firstrun_ui
