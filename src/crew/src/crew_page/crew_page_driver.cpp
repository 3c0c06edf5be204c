/*
 * Runs the crew page once per UI tick. A request opens the page and ends that tick; while the page
 * is open, each step checks the layout, carries out due rebuilds, handles Start and then shows
 * headshots. The order matters: check_layout can turn a row refresh into a full rebuild, and
 * refresh clears both marks afterwards. Each helper opens the context for its own work and closes
 * it again.
 */
#include "crew_page_driver.hpp"

#include "crew_cards.hpp"
#include "crew_page.hpp"
#include "crew_page_state.hpp"
#include "faces.hpp"
#include "flow_state.hpp"
#include "start_button.hpp"

#include <ui/kit.hpp>

#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <cmath>
#include <cstdio>

namespace quarn::crew {

namespace {

void open_page() {
    // wait_state stays at requested, so the next tick tries again.
    if (!divederirid::is_game_started())
        return;
    wait_state = wait::open;
    // The context and its frame are made once and kept; later openings only build the page inside
    // them.
    if (pv.context == dideveui::ContextId{}) {
        ui::load();
        pv.context = dideveui::create_context();
        pv.context.open();
        build_frame();
        pv.context.close();
    }
    pv.context.open();
    build_page();
    pv.context.close();
    dideveui::show_context(pv.context, "");
}

// A rebuild is due when the width changed, or a changed row now has more
// candidates than its lines were laid out for while more would fit.
void check_layout() {
    if (pv.rebuild || flow.pages.empty())
        return;
    pv.context.open();
    // Acts on a flag set in an earlier tick, so the focused card is scrolled into view after the
    // overflow change below and not in the same step.
    if (pv.scroll_focus) {
        pv.scroll_focus = false;
        if (dideveui::Element* focused = pv.context.get_focused_element())
            focused->scroll_into_view(false);
    }
    // One pixel of slack keeps a rounding difference from switching the scrolling on.
    const bool taller = pv.body->get_client_height() > pv.scroller->get_client_height() + 1;
    if (taller != pv.overflowing) {
        pv.overflowing = taller;
        pv.scroll_focus = taller;
        pv.scroller->set_overflow_y(taller ? dideveui::Overflow::Auto : dideveui::Overflow::Hidden);
    }
    const float width = root_width_units();
    const PageEntry page = flow.pages.back();
    // A width of 0 means unknown and causes no rebuild; nor does a change of one unit or less.
    if (width > 0 && std::fabs(width - pv.measured_width) > 1) {
        keep_focus();
        pv.rebuild = true;
    } else if (const auto crew = flow.side_crews.find(page.side);
               page.kind != 3 && crew != flow.side_crews.end() && !crew->second.pro) {
        for (int row : pv.dirty_rows) {
            // Fitted for 5 columns on a screen with room for 9, a row that grows to 6 candidates
            // gets a rebuild with 6 columns. At full capacity the row is only laid out again in
            // more lines.
            if (static_cast<int>(crew->second.pool(row).size()) > pv.columns && pv.columns < pv.capacity) {
                keep_focus();
                pv.rebuild = true;
                break;
            }
        }
    }
    pv.context.close();
}

void refresh() {
    if (!pv.rebuild && pv.dirty_rows.empty())
        return;
    pv.context.open();
    if (pv.rebuild) {
        build_page();
    } else {
        const int side = flow.pages.back().side;
        for (int row : pv.dirty_rows) {
            // A marked row may have no box on the page shown, and build_row_cards needs one.
            if (pv.row_boxes.contains(row))
                build_row_cards(side, row);
        }
    }
    pv.context.close();
    pv.rebuild = false;
    pv.dirty_rows.clear();
}

// True when the Start button ran the page's primary action.
bool start_pressed() {
    const bool down = start_button_down();
    // Only the change from up to down counts, so holding Start runs one action. An open keyboard
    // or prompt keeps the button from reaching the page.
    if (down && !start_was_down && pv.start_action && !dideveui::is_keyboard_open() && !dideveui::is_prompt_open()) {
        start_was_down = true;
        // Runs a copy, so the function stays alive even if pv.start_action is replaced during the
        // call.
        const std::function<void()> action = pv.start_action;
        action();
        return true;
    }
    start_was_down = down;
    return false;
}

void show_ready_faces() {
    // Collected first, because erasing from waiting_faces inside a loop over it would break the
    // loop.
    std::vector<std::string> ready;
    for (const std::string& id : pv.waiting_faces) {
        const auto queued = faces_queued.find(id);
        if (queued != faces_queued.end() && queued->second < ui_tick)
            ready.push_back(id);
    }
    if (!ready.empty()) {
        pv.context.open();
        for (const std::string& id : ready) {
            // Goes through all cards, as a player can have a card in more than one row.
            for (const Ui::CardRef& ref : pv.cards) {
                if (ref.player_id == id) {
                    ref.face->set_src(face_src(id));
                    ref.face->set_display(dideveui::Display::Block);
                }
            }
            pv.waiting_faces.erase(id);
        }
        pv.context.close();
    }
    if (!pv.faces_reported && pv.waiting_faces.empty()) {
        pv.faces_reported = true;
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pv.built_at);
        std::fprintf(stderr,
                     "[crew] panel faces: %zu card(s), %zu not on hand when the page opened, all showing after "
                     "%ld ms\n",
                     pv.card_count, pv.faces_missing, static_cast<long>(took.count()));
    }
}

} // namespace

void page_step() {
    if (wait_state == wait::requested) {
        open_page();
        return;
    }
    if (wait_state != wait::open || pv.context == dideveui::ContextId{})
        return;
    check_layout();
    refresh();
    // The action may have closed the page, so the rest of the tick is skipped.
    if (start_pressed())
        return;
    ++ui_tick;
    faces_drain();
    show_ready_faces();
}

} // namespace quarn::crew
