// Full-screen dialogs in UI contexts of their own: a dimmed backdrop, a
// rounded panel with a header bar and a body, and a bottom row of hints for
// the menu actions the owner registered. A tabbed modal adds a row of tabs
// whose pages are rendered into the body, with veto and close hooks.
#pragma once

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_document.hpp>
#include <dideveui/ui_element.hpp>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dideveui {

class ConfigHeaderFooter;
class IconButton;
class Modal;
class TabSet;

enum class ModalType : uint32_t { Fullscreen = 0 };

struct MenuActionCallback {
    std::function<void()> callback;
    std::string label;
};

class ModalOverlay : public Element {
public:
    ModalOverlay(ResourceId id, Modal* modal);
    std::string_view get_type_name() override { return "ModalOverlay"; }

protected:
    Modal* modal;
};

class Modal : public Element {
public:
    Modal(ResourceId id, Document* parent, ContextId context, ModalType type);
    ~Modal() override;

    static Modal* create_modal(ModalType type);

    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "Modal"; }
    virtual void open();
    virtual bool close();

    void set_menu_action_callback(MenuAction action, std::function<void()> callback, std::string label);
    void remove_menu_action_callback(MenuAction action);
    void set_on_close_callback(std::function<void()> callback);
    void render_menu_actions();

    bool is_open() const { return open_flag; }
    ContextId get_context() const { return context; }
    ConfigHeaderFooter* get_header() const { return header; }
    Element* get_body() const { return body; }
    Element* get_panel() const { return panel; }
    Element* get_hint_row() const { return hint_row; }

protected:
    bool open_flag = false;
    Element* panel = nullptr;
    ConfigHeaderFooter* header = nullptr;
    ModalOverlay* overlay = nullptr;
    Element* body = nullptr;
    Element* hint_row = nullptr;
    ModalType type;
    std::function<void()> close_callback;
    std::unordered_map<MenuAction, MenuActionCallback> action_callbacks;
    std::pair<dideveinput::InputDevice, int> last_input{dideveinput::InputDevice::NoDevice, -1};
    bool hints_hidden_for_prompt = false;
    ContextId context;
};

enum class TabCloseContext : uint32_t { TabSwitch = 0, ModalClose = 1 };

struct TabCallbacks {
    std::function<void(ContextId, Element*)> render;
    std::function<bool(TabCloseContext)> can_close;
    std::function<void(TabCloseContext)> on_close;
};

struct TabContext {
    TabContext() = default;
    TabContext(std::string title, std::string id, TabCallbacks callbacks)
        : title(std::move(title)), id(std::move(id)), callbacks(std::move(callbacks)) {}
    TabContext(const TabContext&) = default;
    TabContext(TabContext&&) = default;
    TabContext& operator=(const TabContext&) = default;
    TabContext& operator=(TabContext&&) = default;
    virtual ~TabContext() = default;

    std::string title;
    std::string id;
    TabCallbacks callbacks;
};

class TabbedModal : public Modal {
public:
    TabbedModal(ResourceId id, Document* parent, ContextId context, ModalType type);
    ~TabbedModal() override;

    static TabbedModal* create_modal(ModalType type);

    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "TabbedModal"; }
    void open() override;
    // Opens again with the focus on the control of the page that had it
    // when the modal closed, where that is still there, as a screen that
    // took the modal's place gives it back.
    void reopen();
    bool close() override;
    // The shown tab's leave, without its questions: for the end of the UI,
    // when nobody is left to answer them.
    void leave_shown_tab();

    void add_tab(const std::string& title, const std::string& id, std::function<void(ContextId, Element*)> render,
                 std::function<bool(TabCloseContext)> can_close, std::function<void(TabCloseContext)> on_close);
    void add_tab(TabContext&& tab);
    void set_selected_tab(int index);
    void set_selected_tab(const std::string& id);
    void set_tab_visible(const std::string& id, bool visible);
    void header_stop_focus(int index, bool focused);
    void navigate_tab_direction(int direction);
    void on_tab_change(int index);

    TabSet* get_tab_set() const { return tab_set; }
    int get_selected_tab() const { return selected_tab; }
    // The id of the tab shown, or last shown; empty before any was.
    std::string get_selected_tab_id() const {
        return valid_tab(selected_tab) ? tabs[static_cast<size_t>(selected_tab)].id : std::string();
    }

    // Buttons the owner put in the header after the tabs, left to right.
    std::vector<IconButton*> header_buttons;

protected:
    void initialize_tab(size_t index);
    void back();
    int tab_index_of(const std::string& id) const;
    bool valid_tab(int index) const { return index >= 0 && index < static_cast<int>(tabs.size()); }
    void focus_tab(int index);
    void fit_tabs();
    bool focus_last_in_body();

    std::vector<TabContext> tabs;
    TabSet* tab_set = nullptr;
    int rendered_tab = -1;
    int selected_tab = -1;
    int focus_countdown = 0;
    // The control that had the focus when the modal closed, for the focus
    // passes of a reopen; it is looked for on the page before it is used.
    Element* refocus = nullptr;
    int focused_header_button = -1;
};

} // namespace dideveui
