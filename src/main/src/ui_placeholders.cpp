#include <quarn/ui_services.hpp>

// Until the frame-rate badge exists: no badge is drawn.

void dideveui::fps_badge_build() {}
void dideveui::fps_badge_set_text(const std::string&) {}
void dideveui::fps_badge_show() {}
void dideveui::fps_badge_hide() {}
