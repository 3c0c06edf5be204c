#include <saves/pak_view.hpp>

// Until the Controller Pak code exists there is no pak view to bring in line.
void quarn::pak_state_restored(uint8_t*) {}
