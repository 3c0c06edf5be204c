#include <quarn/settings_services.hpp>

// Until the party tab exists its tick step has nothing to do.
void quarn::party_tab_refresh() {}
