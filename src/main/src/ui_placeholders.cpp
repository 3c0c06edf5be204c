#include <quarn/ui_services.hpp>

// Until the frame-rate badge and the rules exist: no badge is drawn and no
// rules preset is kept.

void dideveui::fps_badge_build() {}
void dideveui::fps_badge_set_text(const std::string&) {}
void dideveui::fps_badge_show() {}
void dideveui::fps_badge_hide() {}

void dideveui::config::set_rules_preset(uint32_t) {}
