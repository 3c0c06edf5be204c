// Inert stand-ins for the product's Advanced-season hooks around the save
// slots until their own code lands: the hooks change nothing.
#include <main_segment/mode_neighbours.hpp>

extern "C" {
void quarn_adv_slots_read(uint8_t*, uint32_t, uint32_t, uint32_t) {}
void quarn_adv_before_load(uint8_t*, uint32_t, uint32_t) {}
void quarn_adv_before_write(uint8_t*, uint32_t, uint32_t) {}
void quarn_adv_after_write(uint8_t*, uint32_t, uint32_t) {}
}
