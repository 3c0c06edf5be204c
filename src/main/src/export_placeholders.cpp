#include <quarn/firstrun_services.hpp>

// Until ROM export exists.
void quarn::export_update() {}
void quarn::export_rom_now_dev() {}
void quarn::export_screen_dev() {}
