/*
 * Runs a modal whose header holds tabs and buttons and whose body shows the selected tab's page. A
 * change of tab passes through on_tab_change, where the page being left can refuse; otherwise
 * selected_tab changes, and the next Update notices that rendered_tab differs, clears the body and
 * calls the new tab's render callback. After opening, a countdown over several updates places the
 * focus on a remembered control, in the page or on the tabs. A position in tabs must match the
 * position in tab_set.
 */
#include <dideveui/ui_container.hpp>
#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_modal.hpp>
#include <dideveui/ui_state.hpp>
#include <dideveui/ui_tabs.hpp>

#include <utility>
#include <vector>

namespace dideveui {

namespace {

constexpr ContextId no_context{0xFFFFFFFF};
// Update passes after opening during which focus is placed in the page;
// the first two make no attempt, so the page has been rendered and laid
// out.
constexpr int focus_passes = 6;
constexpr int first_focus_attempt = 4;

} // namespace

TabbedModal::TabbedModal(ResourceId id, Document* parent, ContextId modal_context, ModalType modal_type)
    : Modal(id, parent, modal_context, modal_type) {
    set_menu_action_callback(
        MenuAction::Back, [this] { back(); }, "Back");
    set_menu_action_callback(
        MenuAction::TabLeft, [this] { navigate_tab_direction(-1); }, "Tab");
    set_menu_action_callback(
        MenuAction::TabRight, [this] { navigate_tab_direction(1); }, "Tab");
}

TabbedModal::~TabbedModal() = default;

TabbedModal* TabbedModal::create_modal(ModalType type) {
    // The caller's context is set aside while the modal is built in its own, and is opened again
    // at the end. A result equal to no_context means there is nothing to restore.
    ContextId previous = try_close_current_context();
    ContextId created = create_context();
    created.open();
    auto* modal =
        created.create_element<TabbedModal>(static_cast<Document*>(created.get_root_element()), created, type);
    created.close();
    if (previous != no_context)
        previous.open();
    return modal;
}

void TabbedModal::add_tab(const std::string& title, const std::string& id,
                          std::function<void(ContextId, Element*)> render,
                          std::function<bool(TabCloseContext)> can_close,
                          std::function<void(TabCloseContext)> on_close) {
    add_tab(TabContext{title, id, TabCallbacks{std::move(render), std::move(can_close), std::move(on_close)}});
}

void TabbedModal::add_tab(TabContext&& tab) {
    // Stored first because initialize_tab reads the title from tabs. tab_set is created with the
    // first tab and is null until then, which is why other methods test it.
    tabs.push_back(std::move(tab));
    initialize_tab(tabs.size() - 1);
}

void TabbedModal::initialize_tab(size_t index) {
    if (tab_set == nullptr) {
        header->set_padding_left(0);
        tab_set = context.create_element<TabSet>(header->get_left());
        tab_set->set_change_tab_callback([this](int chosen) { on_tab_change(chosen); });
    }
    tab_set->add_tab(tabs[index].title);
}

int TabbedModal::tab_index_of(const std::string& id) const {
    for (size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

void TabbedModal::set_selected_tab(int index) {
    if (tab_set != nullptr)
        tab_set->set_active_tab(index, true);
}

void TabbedModal::set_selected_tab(const std::string& id) {
    int index = tab_index_of(id);
    if (index >= 0)
        set_selected_tab(index);
}

void TabbedModal::set_tab_visible(const std::string& id, bool visible) {
    int index = tab_index_of(id);
    if (index >= 0 && tab_set != nullptr)
        tab_set->set_tab_visible(index, visible);
}

void TabbedModal::header_stop_focus(int index, bool focused) {
    if (focused)
        focused_header_button = index;
    else if (focused_header_button == index)
        focused_header_button = -1;
}

void TabbedModal::on_tab_change(int index) {
    if (valid_tab(selected_tab)) {
        const TabCallbacks& current = tabs[static_cast<size_t>(selected_tab)].callbacks;
        // Asked before on_close runs, so a page that refuses has not been told it is closing; the
        // tab bar is set back to the old tab.
        if (current.can_close && !current.can_close(TabCloseContext::TabSwitch)) {
            tab_set->set_active_tab(selected_tab, false);
            return;
        }
        if (current.on_close)
            current.on_close(TabCloseContext::TabSwitch);
    }
    selected_tab = index;
}

void TabbedModal::open() {
    Modal::open();
    refocus = nullptr;
    if (tab_set != nullptr) {
        on_tab_change(tab_set->get_active_tab());
        focus_countdown = focus_passes;
    }
}

// The opening forgets the last focus, which is taken before it.
void TabbedModal::reopen() {
    Element* last = is_context_shown(context) ? nullptr : context.get_last_focused_element();
    open();
    // Assigned after open(), which resets refocus. It is null if the modal was already shown, and
    // focus then goes by the usual choice.
    refocus = last;
}

bool TabbedModal::close() {
    if (valid_tab(selected_tab)) {
        const TabCallbacks& current = tabs[static_cast<size_t>(selected_tab)].callbacks;
        if (current.can_close && !current.can_close(TabCloseContext::ModalClose))
            return false;
        if (current.on_close)
            current.on_close(TabCloseContext::ModalClose);
    }
    return Modal::close();
}

// Unlike close(), this does not ask can_close, so the page cannot refuse, and the modal itself is
// not closed here.
void TabbedModal::leave_shown_tab() {
    if (!open_flag || !valid_tab(selected_tab))
        return;
    const TabCallbacks& current = tabs[static_cast<size_t>(selected_tab)].callbacks;
    if (current.on_close)
        current.on_close(TabCloseContext::ModalClose);
}

// Leaves in stages: from the page, the first press moves focus to the tabs and the second closes.
// From a header button one press is enough.
void TabbedModal::back() {
    if (focused_header_button >= 0) {
        close();
        return;
    }
    if (tab_set == nullptr)
        return;
    if (!tab_set->any_tab_focused())
        tab_set->focus_on_active_tab();
    else
        close();
}

void TabbedModal::focus_tab(int index) { tab_set->get_tabs()[static_cast<size_t>(index)]->focus(); }

void TabbedModal::navigate_tab_direction(int direction) {
    if (tabs.empty() || tab_set == nullptr)
        return;
    const int header_count = static_cast<int>(header_buttons.size());
    if (focused_header_button >= 0) {
        int next_button = focused_header_button + direction;
        if (next_button >= 0 && next_button < header_count) {
            header_buttons[static_cast<size_t>(next_button)]->focus();
            return;
        }
        // Beyond the outermost button the walk returns to the tabs from their other side. The
        // search therefore starts at the far end: going forward with four tabs, it starts at 3 and
        // looks past it.
        int start = direction > 0 ? static_cast<int>(tabs.size()) - 1 : 0;
        int found = tab_set->get_next_tab_in_direction(start, direction);
        if (found < 0)
            return;
        focused_header_button = -1;
        if (found == selected_tab) {
            focus_tab(found);
            return;
        }
        tab_set->set_active_tab(found, true);
        // The tab being left may have refused, and selected_tab is then unchanged; focus follows
        // only a change that took place.
        if (selected_tab == found)
            focus_tab(found);
        return;
    }
    int active = tab_set->get_active_tab();
    int found = tab_set->get_next_tab_in_direction(active, direction);
    // A next tab that lies no further along means the search went round. Going right from tab 3
    // with found = 0, 0 <= 3 holds, so focus goes to the first header button; going left it would
    // be the last.
    bool wrapped = direction > 0 ? found <= active : found >= active;
    if (header_count >= 1 && wrapped) {
        header_buttons[static_cast<size_t>(direction > 0 ? 0 : header_count - 1)]->focus();
        return;
    }
    if (found < 0)
        return;
    tab_set->set_active_tab(found, true);
    if (selected_tab == found)
        focus_tab(found);
}

// More tabs than the header has room for beside its buttons (the
// development view's) would push the buttons out of the header, and so out
// of the panel: the tabs close up instead, and open out again as far as
// the header's room allows.
void TabbedModal::fit_tabs() {
    const float ratio = get_dp_to_pixel_ratio();
    const Container* left = header->get_left();
    const Container* right = header->get_right();
    if (tab_set == nullptr || ratio <= 0.0f || right->get_client_width() <= 0.0f)
        return;
    // With a header at 0 and 1000 wide, its left part at 20 and 700 wide and its right part 400
    // wide, room is 980 and needed is 1100; at a ratio of 2, fit_room gets -60. Negative is what
    // is lacking, positive what is spare.
    const float room = header->get_absolute_left() + header->get_client_width() - left->get_absolute_left();
    const float needed = left->get_client_width() + right->get_client_width();
    tab_set->fit_room((room - needed) / ratio);
}

// On a reopen, the control that had the focus, when it is still on the
// page (a page drawn anew has other elements); the tab's own choice
// otherwise.
bool TabbedModal::focus_last_in_body() {
    // Taken once, so later passes go straight to the page's own choice. The pointer may be stale,
    // so it is only compared with elements found in the body and never dereferenced.
    Element* wanted = std::exchange(refocus, nullptr);
    if (wanted == nullptr)
        return false;
    std::vector<Element*> walk{body};
    while (!walk.empty()) {
        Element* element = walk.back();
        walk.pop_back();
        if (element == wanted) {
            if (!element->is_focusable())
                return false;
            element->focus();
            return true;
        }
        walk.insert(walk.end(), element->get_children().begin(), element->get_children().end());
    }
    return false;
}

void TabbedModal::process_event(const Event& event) {
    if (event.type == EventType::Update) {
        fit_tabs();
        if (rendered_tab != selected_tab) {
            body->clear_children();
            if (valid_tab(selected_tab)) {
                const auto& render = tabs[static_cast<size_t>(selected_tab)].callbacks.render;
                if (render)
                    render(context, body);
            }
            rendered_tab = selected_tab;
        }
        if (focus_countdown > 0) {
            // pass runs from 6 down to 1 and attempts start at 4. On pass 1 the countdown is
            // already 0, so a last failure falls back to the tabs; open() starts the count only
            // when tab_set exists.
            int pass = focus_countdown--;
            if (pass <= first_focus_attempt) {
                if (focus_last_in_body() || body->focus_first_focusable(true) || body->focus_first_focusable(false))
                    focus_countdown = 0;
                else if (focus_countdown == 0)
                    tab_set->focus_on_active_tab();
            }
        }
        // Queued on every Update, since fitting, drawing and focusing all depend on the next one
        // arriving.
        queue_update();
    }
    Modal::process_event(event);
}

} // namespace dideveui
