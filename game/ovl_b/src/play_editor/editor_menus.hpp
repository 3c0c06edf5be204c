// The play editor's menu families: one loop serves each family's members,
// which differ only in their records, owners and what their items start.
#pragma once

#include "../ovl_b_code.hpp"

#include <cstdint>

extern "C" {
// a0 = the editor side: the menu of that side's plays (0 offense, 1
// defense), which opens the slot grid at once; returns when the user
// leaves it with the edited play stored.
void play_side_menu(uint8_t* rdram, dideve_context* ctx);
// a0 = the menu: the playbook menu (10) or the custom-play menu (11);
// returns on its back item.
void playbook_menu_loop(uint8_t* rdram, dideve_context* ctx);
// a0 = 0 for the copy screen, 1 for the delete screen; returns on its back
// item.
void copy_or_delete_screen(uint8_t* rdram, dideve_context* ctx);
}
