// The Add-Ons tab's page: its buttons, the rows of what is installed with
// their two-press Remove, and the status line that the picks, removals and
// the season download leave.
#include "addons_handover.hpp"

#include <detached_thread/start_detached.hpp>
#include <ui/addons_tab.hpp>
#include <ui/kit.hpp>
#include <ui/services.hpp>

#include <content/addons.hpp>
#include <content/content_dirs.hpp>
#include <content/season_server.hpp>
#include <dideve/config_path.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/file.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_label.hpp>
#include <divederirid/game_status.hpp>
#include <quarn/platform.hpp>

#include <SDL.h>

#include <mutex>
#include <optional>

namespace quarn {
namespace {

using dideveui::ButtonStyle;
using dideveui::Color;
using dideveui::Display;
using dideveui::FlexDirection;
using dideveui::NavigationType;
using Typography = dideveui::theme::Typography;

// A second press of the same Remove up to this long after the first
// removes; a later one arms it again.
constexpr uint32_t confirm_window_ms = 4000;
constexpr Color dim_text{184, 196, 218, 255};

class AddOnsPanel;

// The panel that static callbacks report to, or null when none exists.
AddOnsPanel* live = nullptr;
// Whether season content was there at the last rebuild; unknown before the
// first.
std::optional<bool> had_season;
// Points at the Remove button waiting for its second press, without owning it. A rebuild destroys
// the buttons, so refresh resets this first.
dideveui::Button* armed = nullptr;
// SDL tick count of the arming press; it has meaning only while armed is set.
uint32_t armed_at = 0;

dideveui::Element* div(dideveui::ContextId context, dideveui::Element* parent) {
    return context.create_element<dideveui::Element>(parent, 0u, "div", false);
}

dideveui::Label* label(dideveui::ContextId context, dideveui::Element* parent, const std::string& text,
                       Typography typography) {
    return context.create_element<dideveui::Label>(parent, text, typography);
}

dideveui::Button* button(dideveui::ContextId context, dideveui::Element* parent, const std::string& text,
                         ButtonStyle style) {
    return context.create_element<dideveui::Button>(parent, text, style, dideveui::ButtonSize::Size60);
}

// Hands the result over by post instead of touching the panel, since the download works off the UI
// thread. A failure passes its message on as it is; on success the message is replaced by a text
// that depends on whether the game has started.
void season_download_done(bool ok, const std::string& message) {
    if (!ok) {
        addons_handover::post(message);
        return;
    }
    addons_handover::post(std::string("2026 Season added.") +
                          (divederirid::is_game_started() ? " Restart to use it." : " It loads when the game starts."));
}

class AddOnsPanel : public dideveui::Element {
public:
    // The buttons, status label and row list must all exist before refresh, which uses them
    // without null checks. The closing queue_update starts the chain of Update events that
    // process_event keeps going.
    AddOnsPanel(dideveui::ResourceId id, dideveui::Element* parent)
        : Element(id, parent, dideveui::event_mask(dideveui::EventType::Update), "div", false),
          panel_context(dideveui::get_current_context()) {
        set_display(Display::Flex);
        set_flex_direction(FlexDirection::Column);
        set_padding(28);
        set_gap(14);
        set_width(100, dideveui::Unit::Percent);
        set_height(100, dideveui::Unit::Percent);
        set_overflow_y(dideveui::Overflow::Auto);
        set_as_navigation_container(NavigationType::GridLines);
        live = this;
        build_buttons();
        status_label = label(panel_context, this, "", Typography::Body);
        status_label->set_font_size(28);
        status_label->set_color(Color{246, 212, 0, 255});
        status_label->set_display(Display::None);
        row_list = div(panel_context, this);
        row_list->set_display(Display::Flex);
        row_list->set_flex_direction(FlexDirection::Column);
        row_list->set_gap(10);
        row_list->set_as_navigation_container(NavigationType::GridLines);
        refresh("");
        queue_update();
    }
    ~AddOnsPanel() override {
        // Clears the pointer only if it is still this panel's, so a newer panel built before this
        // one is destroyed stays registered.
        if (live == this)
            live = nullptr;
    }
    AddOnsPanel(const AddOnsPanel&) = delete;
    AddOnsPanel& operator=(const AddOnsPanel&) = delete;

    void process_event(const dideveui::Event& event) override {
        if (event.type != dideveui::EventType::Update)
            return;
        // A message taken here sets refresh_due, so the rebuild below shows it in the same update.
        if (std::optional<std::string> message = addons_handover::take())
            show(*message);
        if (refresh_due) {
            // Cleared before the rebuild so that a show made during refresh is kept for the next
            // update.
            refresh_due = false;
            refresh(status_text);
        }
        // Each update must queue the next one, or the panel would stop polling for messages from
        // other threads.
        queue_update();
    }
    std::string_view get_type_name() override { return "QuarnAddOns"; }

    // A message for the status line at the next frame's rebuild.
    void show(const std::string& text) {
        status_text = text;
        // The rebuild is put off because show can be called from a Remove button's own press
        // callback, and refresh destroys those buttons.
        refresh_due = true;
    }

private:
    void build_buttons() {
        dideveui::Element* buttons = div(panel_context, this);
        buttons->set_display(Display::Flex);
        buttons->set_flex_direction(FlexDirection::Row);
        buttons->set_align_items(dideveui::AlignItems::Center);
        buttons->set_flex_wrap(dideveui::FlexWrap::Wrap);
        buttons->set_gap(14);
        buttons->set_as_navigation_container(NavigationType::GridColumns);
        dideveui::Button* add = button(panel_context, buttons, "Add…", ButtonStyle::Primary);
        add->set_min_width(200);
        add->add_pressed_callback([] { dideveui::file::open_file_dialog_multiple(addons_pick); });
        season_button = button(panel_context, buttons, "Get the 2026 Season", ButtonStyle::Primary);
        season_button->set_display(Display::None);
        season_button->add_pressed_callback([this] {
            // The progress text appears only if the download was started; the rebuild it triggers
            // also hides this button while the download is busy.
            if (pak_download_start(season_download_done))
                show("Getting the 2026 Season…");
        });
        button(panel_context, buttons, "Open Folder", ButtonStyle::Neutral)->add_pressed_callback([] {
            open_in_file_browser(dideve::get_config_path());
        });
        restart_button = button(panel_context, buttons, "Restart", ButtonStyle::Secondary);
        restart_button->set_display(Display::None);
        restart_button->add_pressed_callback([] { product_ui_services().request_restart(); });
    }

    // Rebuilds everything that can change: the season button, the installed rows, the status line
    // and Restart. An empty text hides both the status line and Restart.
    void refresh(const std::string& text) {
        // Elements are created below, so the UI context must be open. It is closed at the end only
        // if this call opened it, which leaves a caller's open context alone.
        const bool opened = panel_context.open_if_not_already();
        const bool content = season_content();
        // Reports an arrival only on a change from absent to present. On the first rebuild the
        // earlier state is unknown, so content that was already there doesn't count.
        if (had_season.has_value() && !*had_season && content)
            product_ui_services().season_arrived();
        had_season = content;
        product_ui_services().season_settings_visibility();

        // A build with no season server has nowhere to get the season from,
        // so the button is not offered; Add… still takes the season's file.
        season_button->set_text(season_pak_installed() ? "Update 2026 Season" : "Get the 2026 Season");
        // With a server set and no download running, missing content offers the button, and
        // present content offers it only when an update is named.
        const bool offer =
            !pak_server().empty() && (!content || !pak_update_available().empty()) && !pak_download_busy();
        season_button->set_display(offer ? Display::Flex : Display::None);

        // Must come before clear_children, or armed would point at a destroyed button and the next
        // press would write to it.
        armed = nullptr;
        row_list->clear_children();
        // Scanning afresh on every rebuild makes installs and removals show up without separate
        // bookkeeping.
        const std::vector<addons::Item> items = addons::scan();
        if (items.empty()) {
            dideveui::Label* none =
                label(panel_context, row_list,
                      "Nothing added yet. Add… takes a roster pack, uniform sets, art, announcer "
                      "calls, a rules file or the 2026 Season (.qzpak): a file, a folder or a .zip.",
                      Typography::Body);
            none->set_font_size(28);
            none->set_color(dim_text);
        }
        for (const addons::Item& item : items)
            row(item);

        status_label->set_text(text);
        status_label->set_display(text.empty() ? Display::None : Display::Block);
        const bool restart = !text.empty() && divederirid::is_game_started();
        restart_button->set_display(restart ? Display::Flex : Display::None);
        if (opened)
            panel_context.close();
    }

    // Builds one row: the kind, then title and detail, then Remove. Only the middle column may
    // shrink, so long text gives way before the kind or the button does.
    void row(const addons::Item& item) {
        dideveui::Element* frame = div(panel_context, row_list);
        ui::PanelOptions options;
        dideveui::Element* inner = ui::panel(panel_context, frame, options);
        inner->set_display(Display::Flex);
        inner->set_flex_direction(FlexDirection::Row);
        inner->set_align_items(dideveui::AlignItems::Center);
        inner->set_gap(18);
        inner->set_padding_top(10);
        inner->set_padding_bottom(10);
        inner->set_padding_left(18);
        inner->set_padding_right(18);
        inner->set_as_navigation_container(NavigationType::GridColumns);
        dideveui::Label* kind = label(panel_context, inner, item.kind, Typography::Caption);
        kind->set_color(Color{143, 239, 245, 255});
        kind->set_min_width(150);
        kind->set_flex_shrink(0);
        dideveui::Element* words = div(panel_context, inner);
        words->set_display(Display::Flex);
        words->set_flex_direction(FlexDirection::Column);
        words->set_flex_grow(1);
        words->set_flex_shrink(1);
        label(panel_context, words, dideveui::upper_text(item.title), Typography::Title)->set_font_size(36);
        dideveui::Label* detail = label(panel_context, words, item.detail, Typography::Body);
        detail->set_font_size(26);
        detail->set_color(dim_text);
        dideveui::Button* remove = button(panel_context, inner, "Remove", ButtonStyle::Neutral);
        remove->set_flex_shrink(0);
        // The path is copied and the season test made now, because item belongs to a list that is
        // gone once refresh returns, long before a press.
        remove->add_pressed_callback(
            [remove, path = item.path, season = item.kind == "SEASON"] { remove_pressed(remove, path, season); });
    }

    static void remove_pressed(dideveui::Button* pressed, const std::string& path, bool season) {
        const uint32_t now = SDL_GetTicks();
        // Armed at 10000, a press at 14000 still removes and one at 14001 arms again. The unsigned
        // subtraction stays right when the tick counter wraps past zero.
        if (armed == pressed && now - armed_at <= confirm_window_ms) {
            armed = nullptr;
            std::string message;
            addons::remove_item(path, season, divederirid::is_game_started(), message);
            // This method is static and has no panel of its own, so the result goes to the live
            // one, whose next update rebuilds the rows.
            if (live != nullptr)
                live->show(message);
            return;
        }
        // Only one row can be armed at a time, so arming another puts the earlier button's text
        // back.
        if (armed != nullptr && armed != pressed)
            armed->set_text("Remove");
        armed = pressed;
        armed_at = now;
        pressed->set_text("Sure?");
    }

    dideveui::ContextId panel_context;
    dideveui::Element* row_list = nullptr;
    dideveui::Label* status_label = nullptr;
    dideveui::Button* restart_button = nullptr;
    dideveui::Button* season_button = nullptr;
    // Set by show and consumed by process_event; several shows before an update lead to one
    // rebuild with the last text.
    bool refresh_due = false;
    std::string status_text;
};

} // namespace

void create_addons_tab() {
    dideveui::config::create_tab(
        "Add-Ons", "addons",
        [](dideveui::ContextId context, dideveui::Element* page) { context.create_element<AddOnsPanel>(page); }, {},
        {});
}

// Receives the file dialog's result and moves the install to its own thread, so copying large
// add-ons doesn't stall the UI. A result that isn't ok leaves the status line as it was.
void addons_pick(bool ok, const std::vector<std::filesystem::path>& paths) {
    if (!ok)
        return;
    // Posted before the thread starts: the handover keeps only the latest message, so a later post
    // could overwrite the install's result.
    addons_handover::post("Adding…");
    // The paths are captured by copy because the caller's reference may end before the thread
    // reads them.
    detached_thread::start_detached([paths] {
        // One pick at a time writes into the app folder. Never destroyed: an
        // install may still run while the process ends.
        static std::mutex& installing = *new std::mutex;
        std::lock_guard lock(installing);
        const addons::Report report = addons::install_picks(paths);
        addons_handover::post(addons::status_text(report, divederirid::is_game_started()));
    });
}

} // namespace quarn
