#include <quarn/firstrun_services.hpp>

// Until first-run setup, ROM export and the builder exist.
void quarn::builder_autostarted() {}
void quarn::firstrun_app_up(const std::filesystem::path&, const std::string&) {}
void quarn::firstrun_settings_loaded() {}
void quarn::firstrun_launcher_frame(int) {}
void quarn::export_update() {}
void quarn::export_rom_now_dev() {}
void quarn::export_screen_dev() {}
