// The crew page: one page of a side at a time (offense, line, defense, or
// the all-star side's whole team), its bottom bar, its focus and Back. UI
// thread, with the page's context open.
#pragma once

#include <functional>
#include <string>

namespace dideveui {
class Element;
}

namespace quarn::crew {

// The page's fixed frame in its context: the root that hears Back, the
// framed panel with heading, body and bar, and the hint strip.
void build_frame();
// Rebuilds the page for the last entry of the flow's pages.
void build_page();
// Remembers the focused card for the next build.
void keep_focus();
// The root's width in layout units; 0 when it reports none.
float root_width_units();
// Sizes the panel for a page whose widest row has `n` cards.
void fit_panel(int n);
void bar_button(const std::string& label, std::function<void()> action, bool primary);
void back();
// The bottom bar's buttons for the page shown.
void build_bar(int side, int kind);

} // namespace quarn::crew
