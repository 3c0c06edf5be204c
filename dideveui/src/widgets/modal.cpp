/*
 * Builds a modal in a UI context made for it: an overlay, a centred panel with header and body,
 * and a row of button hints. create_modal sets up the context and returns the modal undisplayed;
 * open and close then show and hide it. Menu actions are looked up in action_callbacks, and
 * changing that table redraws the hints. Update events catch changes of input device and open
 * prompts, and each one queues the next.
 */
#include <dideveui/prompt_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_modal.hpp>
#include <dideveui/ui_state.hpp>

namespace dideveui {

namespace {

constexpr uint32_t overlay_events = event_mask(EventType::Click) | event_mask(EventType::Focus) |
                                    event_mask(EventType::Hover) | event_mask(EventType::Enable);
// Compared with the result of try_close_current_context to tell that there is no earlier context
// to reopen.
constexpr ContextId no_context{0xFFFFFFFF};

// An action registered with an empty label still runs its callback, but its label is not used for
// a hint.
bool has_label(const std::unordered_map<MenuAction, MenuActionCallback>& entries, MenuAction action) {
    auto found = entries.find(action);
    return found != entries.end() && !found->second.label.empty();
}

} // namespace

ModalOverlay::ModalOverlay(ResourceId id, Modal* owner)
    : Element(id, owner, overlay_events, "div", false), modal(owner) {}

Modal::Modal(ResourceId id, Document* parent, ContextId modal_context, ModalType modal_type)
    : Element(id, parent, event_mask(EventType::MenuAction), "div", false), type(modal_type), context(modal_context) {
    using C = theme::color;
    set_display(Display::None);
    set_position(Position::Absolute);
    set_inset(0);

    overlay = context.create_element<ModalOverlay>(this);
    overlay->set_display(Display::Block);
    overlay->set_position(Position::Absolute);
    overlay->set_inset(0);
    overlay->set_background_color(C::BGOverlay);
    decorate_panel(context, overlay, "modal_backdrop");

    auto* wrapper = context.create_element<Element>(overlay, 0u, "div", false);
    wrapper->set_display(Display::Flex);
    wrapper->set_position(Position::Absolute);
    wrapper->set_inset(0);
    // This padding keeps the panel 64 away from the overlay's edges, which at the bottom is
    // exactly the height of the hint row.
    wrapper->set_padding(64);
    wrapper->set_align_items(AlignItems::Center);
    wrapper->set_justify_content(JustifyContent::Center);

    panel = context.create_element<Element>(wrapper, 0u, "div", false);
    panel->set_display(Display::Flex);
    panel->set_position(Position::Relative);
    panel->set_flex(1, 1, 100, Unit::Percent);
    panel->set_flex_direction(FlexDirection::Column);
    panel->set_width(100, Unit::Percent);
    panel->set_max_width(1920);
    panel->set_height(100, Unit::Percent);
    // Centres the panel once the wrapper offers more than its maximum width of 1920.
    panel->set_margin_auto();
    // The default frame is drawn only if decorate_panel hands back the panel itself; with any
    // other result the border and background are left unset here.
    if (decorate_panel(context, panel, "modal") == panel) {
        panel->set_border_width(theme::border::width);
        panel->set_border_radius(theme::border::radius_lg);
        panel->set_border_color(C::Border);
        panel->set_background_color(C::ModalOverlay);
    }
    panel->set_as_navigation_container(NavigationType::Vertical);
    panel->set_nav_wrapping(true);

    header = context.create_element<ConfigHeaderFooter>(panel, true);
    decorate_panel(context, header, "modal_header");
    // Replaces the padding of 20 that ConfigHeaderFooter sets on all sides.
    header->set_padding_top(0);
    header->set_padding_bottom(0);
    header->set_padding_left(8);
    header->set_padding_right(8);
    header->set_border_top_left_radius(theme::border::radius_lg);
    header->set_border_top_right_radius(theme::border::radius_lg);

    body = context.create_element<Element>(panel, 0u, "div", false);
    body->set_display(Display::Flex);
    body->set_position(Position::Relative);
    body->set_flex_grow(1);
    body->set_flex_shrink(1);
    body->set_flex_basis_auto();
    // The body keeps to the panel's room below the header: pages taller
    // than that scroll inside it rather than run past the panel.
    body->set_min_height(0);
    body->set_flex_direction(FlexDirection::Row);
    body->set_width(100, Unit::Percent);

    // Has to come after the overlay is created, because registering an action draws the hint row
    // inside it. Registering ToggleMenu again replaces this closing action.
    set_menu_action_callback(
        MenuAction::ToggleMenu, [this] { close(); }, "Close");
}

Modal::~Modal() = default;

// The new context must be open while the modal is built, since ConfigHeaderFooter asks for the
// current context in its constructor. The caller's context is closed first and reopened at the
// end, so the caller carries on where it was.
Modal* Modal::create_modal(ModalType type) {
    ContextId previous = try_close_current_context();
    ContextId created = create_context();
    created.open();
    auto* modal = created.create_element<Modal>(static_cast<Document*>(created.get_root_element()), created, type);
    created.close();
    if (previous != no_context)
        previous.open();
    return modal;
}

void Modal::open() {
    // A modal opened anew starts without the focus it had when last shown:
    // hiding a prompt over it must not move the focus back there (focusing
    // a tab selects it).
    if (!is_context_shown(context)) {
        context.forget_last_focused_element();
        show_context(context, "");
    }
    open_flag = true;
    set_display(Display::Block);
}

// On a modal that is not shown, the hiding is skipped but the close callback still runs, and the
// result is true either way. The callback comes last, so it finds the modal hidden and open_flag
// cleared.
bool Modal::close() {
    if (is_context_shown(context)) {
        set_display(Display::None);
        hide_context(context);
    }
    open_flag = false;
    if (close_callback)
        close_callback();
    return true;
}

// Each action has one entry, so a second call replaces both callback and label.
void Modal::set_menu_action_callback(MenuAction action, std::function<void()> callback, std::string label) {
    action_callbacks[action] = MenuActionCallback{std::move(callback), std::move(label)};
    render_menu_actions();
}

void Modal::remove_menu_action_callback(MenuAction action) {
    action_callbacks.erase(action);
    render_menu_actions();
}

void Modal::set_on_close_callback(std::function<void()> callback) { close_callback = std::move(callback); }

void Modal::render_menu_actions() {
    // The first call, made from the constructor, creates the row. Later calls empty and reuse it,
    // so a row hidden for a prompt stays hidden through a redraw.
    if (hint_row == nullptr) {
        hint_row = context.create_element<Element>(overlay, 0u, "div", false);
        hint_row->set_position(Position::Absolute);
        hint_row->set_bottom(0);
        hint_row->set_margin_left_auto();
        hint_row->set_margin_right_auto();
        hint_row->set_padding_left(64);
        hint_row->set_padding_right(64);
        hint_row->set_width(100, Unit::Percent);
        hint_row->set_max_width(2048);
        hint_row->set_height(64);
        hint_row->set_display(Display::Flex);
        hint_row->set_justify_content(JustifyContent::Center);
        hint_row->set_align_items(AlignItems::Center);
        hint_row->set_gap(45);
    } else {
        hint_row->clear_children();
    }
    // Must be refreshed with every redraw: process_event compares it with the current input, and a
    // stale value would cause a redraw on each update.
    last_input = hint_input_info();

    // The at lookup throws for a missing action, so has_label must have confirmed the entry first.
    auto label_of = [&](MenuAction action) { return action_callbacks.at(action).label; };
    std::vector<HintItem> items;
    // Accept is listed even without an entry, with "Select" standing in for a missing or empty
    // label.
    items.push_back(
        {{MenuAction::Accept},
         has_label(action_callbacks, MenuAction::Accept) ? label_of(MenuAction::Accept) : std::string("Select")});
    if (has_label(action_callbacks, MenuAction::Back))
        items.push_back({{MenuAction::Back}, label_of(MenuAction::Back)});
    bool tab_left = has_label(action_callbacks, MenuAction::TabLeft);
    bool tab_right = has_label(action_callbacks, MenuAction::TabRight);
    // Two labelled tab actions merge into one hint with both glyphs and the fixed text "Tabs", and
    // their own labels go unused. A single one keeps its label.
    if (tab_left && tab_right) {
        items.push_back({{MenuAction::TabLeft, MenuAction::TabRight}, "Tabs"});
    } else {
        if (tab_left)
            items.push_back({{MenuAction::TabLeft}, label_of(MenuAction::TabLeft)});
        if (tab_right)
            items.push_back({{MenuAction::TabRight}, label_of(MenuAction::TabRight)});
    }
    for (MenuAction action : {MenuAction::ToggleMenu, MenuAction::Apply}) {
        if (has_label(action_callbacks, action))
            items.push_back({{action}, label_of(action)});
    }
    build_hint_row(context, hint_row, items, last_input.first, last_input.second);
}

void Modal::process_event(const Event& event) {
    if (event.type == EventType::MenuAction) {
        auto found = action_callbacks.find(std::get<EventMenuAction>(event.variant).action);
        if (found != action_callbacks.end() && found->second.callback) {
            // The callback may replace its own entry.
            std::function<void()> callback = found->second.callback;
            callback();
        }
        return;
    }
    if (event.type != EventType::Update)
        return;
    if (open_flag) {
        // Catches a change of device or of profile, since both are part of the pair.
        if (hint_input_info() != last_input)
            render_menu_actions();
        bool prompt_open = is_prompt_open();
        // Visibility is touched only when a prompt opens or closes. Hiding the row keeps its
        // elements, so it can reappear without a redraw.
        if (hint_row != nullptr && prompt_open != hints_hidden_for_prompt) {
            hints_hidden_for_prompt = prompt_open;
            hint_row->set_visibility(prompt_open ? Visibility::Hidden : Visibility::Visible);
        }
    }
    // Queued even while the modal is closed, so the checks carry on at the next open without being
    // started again.
    queue_update();
}

} // namespace dideveui
