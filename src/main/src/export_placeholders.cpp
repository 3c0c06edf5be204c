#include <quarn/firstrun_services.hpp>

// Until the Export screen exists.
void quarn::export_screen_dev() {}
