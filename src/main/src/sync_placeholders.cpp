#include <quarn/firstrun_services.hpp>

// Until save sync exists no settings arrive from another device.
void quarn::save_sync_at_start(const std::filesystem::path&) {}
