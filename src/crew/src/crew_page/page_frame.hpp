// The frame that the crew page and the Season pre-game page share: a dimmed
// root that hears Back, a framed panel with a heading, a line under it, a
// rule, a scrolling body and a bar of buttons, and the hint strip. UI
// thread, with the context open.
#pragma once

#include <dideveui/ui_context.hpp>

#include <functional>
#include <string>

namespace dideveui {
class Button;
class Element;
class Label;
} // namespace dideveui

namespace quarn::crew {

struct PageFrame {
    // The element whose width sizes the panel.
    dideveui::Element* host = nullptr;
    dideveui::Label* heading = nullptr;
    dideveui::Label* subheading = nullptr;
    dideveui::Element* scroller = nullptr;
    dideveui::Element* body = nullptr;
    dideveui::Element* bar = nullptr;
};

PageFrame make_page_frame(dideveui::ContextId context, const std::string& root_type, const std::string& hints_type,
                          std::function<void()> back);
// A bottom button: the primary one stands out.
dideveui::Button* page_bar_button(dideveui::ContextId context, dideveui::Element* bar, const std::string& label,
                                  std::function<void()> action, bool primary);
// A choice button in the chip look, with the colours of a chosen or an
// unchosen one.
dideveui::Button* make_chip(dideveui::ContextId context, dideveui::Element* parent, const std::string& text);
void mark_chip(dideveui::Button* chip, bool selected);

} // namespace quarn::crew
