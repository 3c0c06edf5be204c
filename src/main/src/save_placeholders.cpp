#include <quarn/save_services.hpp>

// Until the save-state screens and crash reports exist there is nothing to
// restore or send.
void quarn::crash_report_at_start() {}
void quarn::savestate_startup_prompt() {}
bool quarn::savestate_quit_prompt() { return false; }
void quarn::rescue_watch(double) {}
