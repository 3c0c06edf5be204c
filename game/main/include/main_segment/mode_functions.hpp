// The main segment's functions of the game modes' menus: the name record
// orders, the tournament bracket and its matches, the season and
// tournament save slots and the options on the Controller Pak, the option
// starters and the mode entries.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

#define MODE_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Name record orders: a0, a1 two records; v0 negative when a comes first,
// positive when b does.
MODE_FUNCTION(func_80269EC0); // own count at +0x38, then games
MODE_FUNCTION(func_80269EE8); // wins, then games
MODE_FUNCTION(func_80269F10); // passer rating, then games
MODE_FUNCTION(func_80269FD8); // own value at +0x0E, then games
MODE_FUNCTION(func_8026A024); // winning share, then games
MODE_FUNCTION(func_8026A0F4); // games, wins, +0x0E
MODE_FUNCTION(func_8026A158); // points scored a game, wins, +0x0E
MODE_FUNCTION(func_8026A25C); // points allowed a game, all smaller first
MODE_FUNCTION(func_8026A36C); // teams beaten, wins, +0x0E
MODE_FUNCTION(func_8026A410); // passing yards a game, wins, +0x0E
MODE_FUNCTION(func_8026A4C0); // yardage at +0x20 a game, wins, +0x0E

// Tournament bracket.
MODE_FUNCTION(func_802608D0); // v0 = the tournament record
MODE_FUNCTION(func_802608DC); // load a record from a0
MODE_FUNCTION(func_80260938); // the tournament state word
MODE_FUNCTION(func_8026120C); // list the open matches, a0 = include flag
MODE_FUNCTION(func_8026130C); // order the open matches by stage
MODE_FUNCTION(func_802614CC); // is a side of node a0 undecided
MODE_FUNCTION(func_80260944); // the chosen match's node
MODE_FUNCTION(func_80261520); // the first node participant a0 occupies
MODE_FUNCTION(func_80260960); // the open-match panel
MODE_FUNCTION(func_80260F40); // remove the panel
MODE_FUNCTION(func_80260F6C); // the match chooser, a0 = player

// Tournament matches.
MODE_FUNCTION(func_80261558); // start the next match, a0 = player
MODE_FUNCTION(func_802617C4); // record the finished match
MODE_FUNCTION(func_80261B2C); // the champion screen
MODE_FUNCTION(func_802616AC); // the tournament overlay's item screens
MODE_FUNCTION(func_80261738);
MODE_FUNCTION(tournament_item_screen);

// Season and tournament save slots.
MODE_FUNCTION(func_802679B8);  // the load and save screen: a0 direction, a1 port, a2 player
MODE_FUNCTION(func_80268238);  // list the tournament's slots
MODE_FUNCTION(func_8026837C);  // list the season's slots
MODE_FUNCTION(save_slot_list); // the lists' common body, a3 = tournament

// Options and rules on the Controller Pak: a0 direction, a1 kind, a2 player.
MODE_FUNCTION(func_80268620);

// Option starters and screen wrappers: process entries, a0 = the argument
// words (word 0 the player), and their common bodies (a1 = the member).
MODE_FUNCTION(func_8025E664);
MODE_FUNCTION(func_8025E6F0);
MODE_FUNCTION(func_8025E77C);
MODE_FUNCTION(func_8025E980);
MODE_FUNCTION(func_8025EA08);
MODE_FUNCTION(func_8025EA98);
MODE_FUNCTION(func_8025EBB4);
MODE_FUNCTION(func_8025E808);
MODE_FUNCTION(func_8025E888);
MODE_FUNCTION(func_8025E908);
MODE_FUNCTION(func_8025EB28);
MODE_FUNCTION(func_8025EC34);
MODE_FUNCTION(func_8025ECB0);
MODE_FUNCTION(func_8025ED2C);
MODE_FUNCTION(func_8025EDA8);
MODE_FUNCTION(option_starter);
MODE_FUNCTION(option_wrapper);

// The mode entry processes (a0 = the argument words, word 0 the player),
// the common body of the first three (a1 = the entry), the season
// submenu's icons and its season line.
MODE_FUNCTION(func_802574C8);
MODE_FUNCTION(func_80257EB0);
MODE_FUNCTION(func_80258B1C);
MODE_FUNCTION(func_80259A90);
MODE_FUNCTION(mode_entry);
MODE_FUNCTION(mode_preview);
MODE_FUNCTION(func_80259850);
MODE_FUNCTION(func_8025992C);
}
