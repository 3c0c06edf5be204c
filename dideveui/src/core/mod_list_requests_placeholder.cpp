// Stands in until the mod menu is built: with no menu there is no list to
// refresh.
#include <dideveui/mod_list_requests.hpp>

void dideveui::update_mod_list(bool) {}
