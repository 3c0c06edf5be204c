// The match overlay's translated functions, by console address, and where
// the section lies in the ROM and in console RAM. Functions whose own code
// has not landed are placeholders (game/ovl_a/placeholders).
#pragma once

#include <game_code.hpp>

extern "C" {
// Its entry routine, which creates the play process; the two entries reached
// through function pointers in console RAM; the play process itself.
GAME_FUNCTION(ovl_a_func_802FEE60);
GAME_FUNCTION(ovl_a_func_802FEEA0);
GAME_FUNCTION(ovl_a_func_802FEEC4);
GAME_FUNCTION(ovl_a_func_802FEF08);
// The players' process and the per-tick update of every player.
GAME_FUNCTION(ovl_a_func_802FDD04);
GAME_FUNCTION(ovl_a_func_802EFFF4);
// The kicking player's mode routine (a0 his record).
GAME_FUNCTION(ovl_a_func_802F4884);
// The mode routines around the snap (a0 the player's record): the side with
// the ball's, the other side's and a player's movement before the snap;
// the stop that leaves a player standing; and the process that makes the
// side without the ball swell and shrink.
GAME_FUNCTION(ovl_a_func_802F25E8);
GAME_FUNCTION(ovl_a_func_802F3D04);
GAME_FUNCTION(ovl_a_func_802F6774);
GAME_FUNCTION(ovl_a_func_802FADD0);
GAME_FUNCTION(ovl_a_func_802F85CC);
// The field's tests of a record's position (a0), the distance of two
// records (a0, a1; f0) and a player's turning step.
GAME_FUNCTION(ovl_a_func_802FA884);
GAME_FUNCTION(ovl_a_func_802FAB28);
GAME_FUNCTION(ovl_a_func_802FAA90);
GAME_FUNCTION(ovl_a_func_802FA9BC);
GAME_FUNCTION(ovl_a_func_802FA8E4);
GAME_FUNCTION(ovl_a_func_802FACF4);
GAME_FUNCTION(ovl_a_func_802FAC50);
GAME_FUNCTION(ovl_a_func_802F6734);
GAME_FUNCTION(ovl_a_func_802FADE0);
// A team's defensive streak ended (a0 = team), and both teams' at once.
GAME_FUNCTION(ovl_a_func_802F86B8);
GAME_FUNCTION(ovl_a_func_802F8670);
// The play-result handlers: each leaves the play's result code.
GAME_FUNCTION(ovl_a_func_80303970);
GAME_FUNCTION(ovl_a_func_803039B8);
GAME_FUNCTION(ovl_a_func_80303A00);
GAME_FUNCTION(ovl_a_func_80303A44);
GAME_FUNCTION(ovl_a_func_80303E54);
GAME_FUNCTION(ovl_a_func_80303FF0);
GAME_FUNCTION(ovl_a_func_80304148);
GAME_FUNCTION(ovl_a_func_803041C4);
GAME_FUNCTION(ovl_a_func_8030429C);
GAME_FUNCTION(ovl_a_func_803042F8);
GAME_FUNCTION(ovl_a_func_8030433C);
GAME_FUNCTION(ovl_a_func_80304384);
GAME_FUNCTION(ovl_a_func_803043C8);
GAME_FUNCTION(ovl_a_func_803046B8);
GAME_FUNCTION(ovl_a_func_80304700);
GAME_FUNCTION(ovl_a_func_803047A4);
GAME_FUNCTION(ovl_a_func_80304748);
GAME_FUNCTION(ovl_a_func_803047EC);
GAME_FUNCTION(ovl_a_func_80304848);
GAME_FUNCTION(ovl_a_func_80304924);
GAME_FUNCTION(ovl_a_func_8030496C);
GAME_FUNCTION(ovl_a_func_803049F4);
GAME_FUNCTION(ovl_a_func_80304A3C);
GAME_FUNCTION(ovl_a_func_80304AA4);
GAME_FUNCTION(ovl_a_func_80304B54);
GAME_FUNCTION(ovl_a_func_80304B9C);
GAME_FUNCTION(ovl_a_func_80306118);
GAME_FUNCTION(ovl_a_func_80306160);
GAME_FUNCTION(ovl_a_func_803259B0);
GAME_FUNCTION(ovl_a_func_803259E0);
GAME_FUNCTION(ovl_a_func_80325A10);
GAME_FUNCTION(ovl_a_func_80325A38);
GAME_FUNCTION(ovl_a_func_80325A48);
GAME_FUNCTION(ovl_a_func_80325AA8);
GAME_FUNCTION(ovl_a_func_80325C50);
GAME_FUNCTION(ovl_a_func_80325C60);
GAME_FUNCTION(ovl_a_func_80325C70);
GAME_FUNCTION(ovl_a_func_80325C98);
GAME_FUNCTION(ovl_a_func_80325CA8);
GAME_FUNCTION(ovl_a_func_80325CB8);
GAME_FUNCTION(ovl_a_func_80325E2C);
GAME_FUNCTION(ovl_a_func_80325E34);
GAME_FUNCTION(ovl_a_func_80325E3C);
GAME_FUNCTION(ovl_a_func_80325E44);
GAME_FUNCTION(ovl_a_func_80325E4C);
GAME_FUNCTION(ovl_a_func_80325E54);
GAME_FUNCTION(ovl_a_func_80325E5C);
GAME_FUNCTION(ovl_a_func_80325E64);
GAME_FUNCTION(ovl_a_func_80325E6C);
GAME_FUNCTION(ovl_a_func_80325E74);
GAME_FUNCTION(ovl_a_func_80325E7C);
GAME_FUNCTION(ovl_a_func_80325E84);
GAME_FUNCTION(ovl_a_func_80325E8C);
GAME_FUNCTION(ovl_a_func_80325E9C);
GAME_FUNCTION(ovl_a_func_80325EAC);
GAME_FUNCTION(ovl_a_func_80325ED4);
// The delayed random cue a hit handler starts.
GAME_FUNCTION(ovl_a_func_803234BC);

// Routines the play process calls: the pre-snap cue process, the players,
// culling and pass-button processes, the streak effect, the play set-up
// steps, the period breaks and the match's end, the presentation of a
// play's end, the scoreboard's process, the AI records' per-play reset and
// the defence's set-up, the computer's inputs, a player pushed back inside,
// the live play's match updates, the camera and contact processes, the
// stadium loading, the skill levels, the labels, the play call and the
// effects reset.
GAME_FUNCTION(ovl_a_func_802F0B10);
GAME_FUNCTION(ovl_a_func_802F8460);
GAME_FUNCTION(ovl_a_func_802FB6A8);
GAME_FUNCTION(ovl_a_func_802FE204);
GAME_FUNCTION(ovl_a_func_803026D0);
GAME_FUNCTION(ovl_a_func_803028EC);
GAME_FUNCTION(ovl_a_func_80302ED4);
GAME_FUNCTION(ovl_a_func_80302F54);
GAME_FUNCTION(ovl_a_func_80302F80);
GAME_FUNCTION(ovl_a_func_80303120);
GAME_FUNCTION(ovl_a_func_8030330C);
GAME_FUNCTION(ovl_a_func_803033A4);
GAME_FUNCTION(ovl_a_func_8030360C);
GAME_FUNCTION(ovl_a_func_80303644);
GAME_FUNCTION(ovl_a_func_80303880);
GAME_FUNCTION(ovl_a_func_8030440C);
GAME_FUNCTION(ovl_a_func_80304448);
GAME_FUNCTION(ovl_a_func_80304B0C);
GAME_FUNCTION(ovl_a_func_803057A4);
GAME_FUNCTION(ovl_a_func_80306878);
GAME_FUNCTION(ovl_a_func_803071A4);
// The kick meters' kill callbacks.
GAME_FUNCTION(ovl_a_func_80306824);
GAME_FUNCTION(ovl_a_func_80307158);
GAME_FUNCTION(ovl_a_func_80307A78);
// Processes the play's result starts: the text blink, the delayed song, the
// clock panel, the big announcement and the clock panel's starter; the end
// of a period's display and the pop-in picture beside the winner.
GAME_FUNCTION(ovl_a_func_8030771C);
GAME_FUNCTION(ovl_a_func_80307A1C);
GAME_FUNCTION(ovl_a_func_8030A728);
GAME_FUNCTION(ovl_a_func_8030B990);
GAME_FUNCTION(ovl_a_func_8030C91C);
GAME_FUNCTION(ovl_a_func_8030DFCC);
GAME_FUNCTION(ovl_a_func_8030EC8C);
GAME_FUNCTION(ovl_a_func_803091FC);
GAME_FUNCTION(ovl_a_func_8030925C);
GAME_FUNCTION(ovl_a_func_8030A0AC);
GAME_FUNCTION(ovl_a_func_8030ABD0);
GAME_FUNCTION(ovl_a_func_8030AE40);
GAME_FUNCTION(ovl_a_func_8030C214);
GAME_FUNCTION(ovl_a_func_8030E0C4);
GAME_FUNCTION(ovl_a_func_8030E3BC);
GAME_FUNCTION(ovl_a_func_8030EE90);
GAME_FUNCTION(ovl_a_func_8030F4B0);
GAME_FUNCTION(ovl_a_func_8030F988);
GAME_FUNCTION(ovl_a_func_8030F9A0);
GAME_FUNCTION(ovl_a_func_8030FA80);
GAME_FUNCTION(ovl_a_func_80319094);
GAME_FUNCTION(ovl_a_func_8031DFD0);
GAME_FUNCTION(ovl_a_func_803234E0);
GAME_FUNCTION(ovl_a_func_8032395C);
GAME_FUNCTION(ovl_a_func_80323A44);
// The stadium and backdrop at set-up: the sky images, the stadium overlay's
// copy, its scale matrices and its loader; the two draw records of the
// backdrop and the stadium's part of the first.
GAME_FUNCTION(ovl_a_func_8032357C);
GAME_FUNCTION(ovl_a_func_803244AC);
GAME_FUNCTION(ovl_a_func_80324160);
GAME_FUNCTION(ovl_a_func_8032421C);
GAME_FUNCTION(ovl_a_func_80323ABC);
GAME_FUNCTION(ovl_a_func_80323DC0);
GAME_FUNCTION(ovl_a_func_803242A0);
GAME_FUNCTION(ovl_a_func_80324660);
GAME_FUNCTION(ovl_a_func_80324FE0);
GAME_FUNCTION(ovl_a_func_803266E4);
GAME_FUNCTION(ovl_a_func_803268EC);
GAME_FUNCTION(ovl_a_func_80326A30);
GAME_FUNCTION(ovl_a_func_8032A770);
GAME_FUNCTION(ovl_a_func_8032AA60);
GAME_FUNCTION(ovl_a_func_80331A4C);

// Its demo match (a0 first wait, a1 longest wait of its button waits).
GAME_FUNCTION(ovl_a_func_80302410);
// Its two clean-ups before a screen over the frozen match, and its score
// display shown again (a0 = 1); a0 = 1 is also the pre-snap display step.
GAME_FUNCTION(ovl_a_func_8030AD64);
GAME_FUNCTION(ovl_a_func_8030B5D8);
GAME_FUNCTION(ovl_a_func_80332B4C);
// The camera clip routine (a0 the camera clip record) that the match's load
// puts into the camera clip callback word.
GAME_FUNCTION(ovl_a_func_80318CB0);
// a0 = the address of a display-list pointer word; appends the match's fog
// state there and advances it.
GAME_FUNCTION(ovl_a_func_8032409C);
// The play-choice routine, and the routine of a front-end round trip
// (a0-a2).
GAME_FUNCTION(ovl_a_func_8032B330);
GAME_FUNCTION(ovl_a_func_80332B90);

// The puff burst over a rectangle (a0 width, a1 x, a2 y, a3 height), which
// returns when it has played, and the two processes that play one puff at
// a point (a0 the block {x, y} or {x, y, depth}).
GAME_FUNCTION(ovl_a_func_8030B640);
GAME_FUNCTION(ovl_a_func_8030B3F4);
GAME_FUNCTION(ovl_a_func_8030B4D4);

// The AI records' setters: the waiting scripts by side and for the players
// their slot marks, two players paired (a0, a1) and a catch armed (a0
// player, a1 action word, a2 lead).
GAME_FUNCTION(ovl_a_func_8030F7BC);
GAME_FUNCTION(ovl_a_func_8030F9D4);
GAME_FUNCTION(ovl_a_func_8030F844);
GAME_FUNCTION(ovl_a_func_8030FA34);

// The line-up's questions about the offence's receivers: the entry that
// carries a role code (a0; f0) and whether a defender mirrors to the
// strong side (v0); and a player record bound to a roster entry (a0
// record, a1 entry).
GAME_FUNCTION(ovl_a_func_80302DE8);
GAME_FUNCTION(ovl_a_func_80302E44);
GAME_FUNCTION(ovl_a_func_802F0B9C);

// The controller slots' display: the slot-panel and slot-marker processes
// that its set-up starts.
GAME_FUNCTION(ovl_a_func_80308B8C);
GAME_FUNCTION(ovl_a_func_803094BC);
// Player contact: the segment tests (a segment lengthened, a point's
// projection parameter on a line, two segments within a reach) and one
// contact handed to its handler (a0 attacker, a1 victim, a2 hit kind).
GAME_FUNCTION(ovl_a_func_8031ED14);
GAME_FUNCTION(ovl_a_func_8031EC7C);
GAME_FUNCTION(ovl_a_func_8031E5EC);
GAME_FUNCTION(ovl_a_func_8031EE20);
// Bodies touching (a0, a1 the pair, a2 quadrant); a blocker meeting a
// defender (a0 blocker, a1 defender) and a defender meeting the ball side
// (a0 holder, a1 defender, a2 quadrant), each v0 1 when it took the contact.
GAME_FUNCTION(ovl_a_func_8031EFE4);
GAME_FUNCTION(ovl_a_func_80322CE8);
GAME_FUNCTION(ovl_a_func_8032168C);
// Whether a tackle knocks the ball loose (a0 holder, a1 tackler, a2 and a3
// the tackle's two chance values; v0 1 when it did); the ball knocked out of
// a player's hands (a0 player, a1 and a2 base velocity x and z as float bits)
// or deflected from them (a1-a3 x, y, z); the fumble notice's process.
GAME_FUNCTION(ovl_a_func_80322028);
GAME_FUNCTION(ovl_a_func_802FD6C0);
GAME_FUNCTION(ovl_a_func_802FD494);
GAME_FUNCTION(ovl_a_func_8030BFE8);
// The hit handlers of the hit table (a0 attacker, a1 victim, a2 quadrant,
// a3 octant), and what they ask of the match: the angle between a player's
// facing and his bearing to another (a0, a1 indices; v0 0-512), the
// knock-off check of a hard hit (a0 the victim) and two cue processes.
GAME_FUNCTION(ovl_a_func_8031F4A8);
GAME_FUNCTION(ovl_a_func_8031FAC4);
GAME_FUNCTION(ovl_a_func_803205CC);
GAME_FUNCTION(ovl_a_func_803209AC);
GAME_FUNCTION(ovl_a_func_80320AE8);
GAME_FUNCTION(ovl_a_func_803213F4);
GAME_FUNCTION(ovl_a_func_803213FC);
GAME_FUNCTION(ovl_a_func_80321620);
GAME_FUNCTION(ovl_a_func_802FC83C);
GAME_FUNCTION(ovl_a_func_80304BE4);
GAME_FUNCTION(ovl_a_func_80304614);
// The camera's angles (f12 an angle; f0 the yaw in one turn, or the pitch
// within its limits), applied now to the camera record, and its view basis
// rebuilt.
GAME_FUNCTION(ovl_a_func_80318FF8);
GAME_FUNCTION(ovl_a_func_8031904C);
GAME_FUNCTION(ovl_a_func_80318DF4);
GAME_FUNCTION(ovl_a_func_80318E48);
GAME_FUNCTION(ovl_a_func_80318E9C);
// The camera's modes (a0 = the camera record, a1 = its aim; v0 the motion
// flags): the framing the base views start with, the three base views, the
// cut back to the base view and the parked view, the return from a shot to
// the base view and the scripted shots; and the director (a2 the mode's
// flags; v0 those the camera moves by).
GAME_FUNCTION(ovl_a_func_80319D60);
GAME_FUNCTION(ovl_a_func_8031A6C0);
GAME_FUNCTION(ovl_a_func_8031A900);
GAME_FUNCTION(ovl_a_func_8031AAC0);
GAME_FUNCTION(ovl_a_func_8031B1D4);
GAME_FUNCTION(ovl_a_func_8031B480);
GAME_FUNCTION(ovl_a_func_8031B704);
GAME_FUNCTION(ovl_a_func_8031B93C);
GAME_FUNCTION(ovl_a_func_8031BC70);
GAME_FUNCTION(ovl_a_func_8031C314);
GAME_FUNCTION(ovl_a_func_8031C614);
GAME_FUNCTION(ovl_a_func_8031C890);
GAME_FUNCTION(ovl_a_func_8031CE50);
GAME_FUNCTION(ovl_a_func_8031D2FC);
GAME_FUNCTION(ovl_a_func_8031D33C);
GAME_FUNCTION(ovl_a_func_8031D43C);
// The players' control during a play (a0 = the player record): the control
// routine of the mode routines, which hands defenders to the defence's
// driver, and the steering, speed and run animation of a player.
GAME_FUNCTION(ovl_a_func_802F0E7C);
GAME_FUNCTION(ovl_a_func_802F40F4);
GAME_FUNCTION(ovl_a_func_802F67C0);
// The holder's lateral (a0 = his record), and the snap (a0 = the
// quarterback's record).
GAME_FUNCTION(ovl_a_func_802F4D24);
GAME_FUNCTION(ovl_a_func_802F1240);
// The pre-snap play change (a0 the human's player, a1 side: v0 0 when the
// play was changed) and the entries of the snap's processes: the snap
// button's window and the play's sounds (argument words: controller; index).
GAME_FUNCTION(ovl_a_func_802FEA94);
GAME_FUNCTION(ovl_a_func_802FD8FC);
GAME_FUNCTION(ovl_a_func_8030552C);
// Routines the control calls (a0 = the player record): a ball nobody holds offered to the player, the human's switch buttons, the
// search for a better placed team-mate (a1 = 1 hands him the control; v0
// the team-mate or -1), the fork of the body's script into the second
// channel, and how far a player's facing turns from another player (a0, a1
// = indices; v0 0 to 0x200).
GAME_FUNCTION(ovl_a_func_802F4FF4);
GAME_FUNCTION(ovl_a_func_802FE8D8);
GAME_FUNCTION(ovl_a_func_802FB0E0);
GAME_FUNCTION(ovl_a_func_802F81E8);
GAME_FUNCTION(ovl_a_func_8032665C);
// A human passer's receiver (a0 the passer's record; v0 an index or -1) and
// its lateral sort key, the pass-button watcher's sort key (a0, a1 the
// addresses of two indices) and the stop of the watcher.
GAME_FUNCTION(ovl_a_func_802FBED0);
GAME_FUNCTION(ovl_a_func_802FC5E4);
GAME_FUNCTION(ovl_a_func_802FEDD0);
GAME_FUNCTION(ovl_a_func_802FE1DC);
// The quarterback after the snap (a0 his record), and what he calls: the
// ground distance of two records (a0, a1; f0), the steered movement and
// the hot-team effects (a0 the player's record), and the entries of the
// receiver's blink (argument words: index, count, period) and of the pass
// window (the passer's index).
GAME_FUNCTION(ovl_a_func_802F1574);
GAME_FUNCTION(ovl_a_func_802FC810);
GAME_FUNCTION(ovl_a_func_802F7D18);
GAME_FUNCTION(ovl_a_func_802F827C);
GAME_FUNCTION(ovl_a_func_802FCF3C);
GAME_FUNCTION(ovl_a_func_802FDA50);
// A player's tick during a play (a0 his record), and what it calls: the
// streak count of a holder beyond the line, the field-position calls (a0
// the holder's record) and the switch to the team-mate nearest the ball (a0
// the player's record; v0 1 when it switched).
GAME_FUNCTION(ovl_a_func_802F29D8);
GAME_FUNCTION(ovl_a_func_802FDC44);
GAME_FUNCTION(ovl_a_func_80303AD4);
GAME_FUNCTION(ovl_a_func_802FB41C);
// The ball's releases from a player's action script (a0 his record; the
// toss a1 0 for a backward toss), the carrier down and its crowd process;
// the flights they hand the ball to (a0 the player's record, a1 the
// receiver's record for a pass, a snap and a pitch, the toss's flag), the
// throw's cues and the punt's air-time text process.
GAME_FUNCTION(ovl_a_func_802F95D8);
GAME_FUNCTION(ovl_a_func_802F9A9C);
GAME_FUNCTION(ovl_a_func_802F9BD8);
GAME_FUNCTION(ovl_a_func_802F9CA8);
GAME_FUNCTION(ovl_a_func_802F9D68);
GAME_FUNCTION(ovl_a_func_802F9DC8);
GAME_FUNCTION(ovl_a_func_802F9E54);
GAME_FUNCTION(ovl_a_func_802F9FD4);
GAME_FUNCTION(ovl_a_func_802FA240);
GAME_FUNCTION(ovl_a_func_802FA828);
GAME_FUNCTION(ovl_a_func_803282A8);
GAME_FUNCTION(ovl_a_func_8032931C);
GAME_FUNCTION(ovl_a_func_80328DA8);
GAME_FUNCTION(ovl_a_func_8032A3B8);
GAME_FUNCTION(ovl_a_func_803297B4);
GAME_FUNCTION(ovl_a_func_80329C38);
GAME_FUNCTION(ovl_a_func_80305150);
GAME_FUNCTION(ovl_a_func_802FC680);
// A ball nobody holds offered to a player (a0 his record) is declared with
// the control's routines above; what its catch, bat, tip and bobble call:
// the human team-mate farthest from a player (a0 his record; v0 an index),
// the refill of the pass buttons' receivers, the ball sent off at random
// (a0 the player's record), the catch's call (a0 the catcher's record) and
// the entries of the tip's text, the holder's label and the kick return's
// process.
GAME_FUNCTION(ovl_a_func_802FDB8C);
GAME_FUNCTION(ovl_a_func_802FE664);
GAME_FUNCTION(ovl_a_func_80326084);
GAME_FUNCTION(ovl_a_func_80304CCC);
GAME_FUNCTION(ovl_a_func_802FD148);
GAME_FUNCTION(ovl_a_func_803256B4);
GAME_FUNCTION(ovl_a_func_8030CFC0);

// The computer's play choices from the matchup tables: a weighted draw from
// a table of plays (a0 table, a1 count, a2 0 offence or 1 defence), a
// change-play entry's play (a0 slot, a1 group, a2 entry), the defence's
// answer to one (a0 slot, a1 entry), and the reset of the stock tables.
GAME_FUNCTION(ovl_a_func_80330E98);
GAME_FUNCTION(ovl_a_func_803309DC);
GAME_FUNCTION(ovl_a_func_80330C38);
GAME_FUNCTION(ovl_a_func_80330BA8);
// The computer's call of a side's play (a0 the side) when no human picked it.
GAME_FUNCTION(ovl_a_func_803300E8);
// The controller help panel before a play.
GAME_FUNCTION(ovl_a_func_803306F4);

// The small play routines: the two play-end setters and the empty step that
// the play table names, the defenders' reaction draws, the fourth-down test
// (a0 an f32 x), a 2-D normalisation in place (a0 two f32) and the turn from
// player a0's facing toward player a1 (v0 folded, v1 whole).
GAME_FUNCTION(ovl_a_func_80325EE4);
GAME_FUNCTION(ovl_a_func_80325EF4);
GAME_FUNCTION(ovl_a_func_80325F40);
GAME_FUNCTION(ovl_a_func_80326530);
GAME_FUNCTION(ovl_a_func_80326538);
GAME_FUNCTION(ovl_a_func_803265F8);

// The pursuit geometry: the ground distance of two positions (f0), the two
// meeting-time solvers and the pursuit and escort steering.
GAME_FUNCTION(ovl_a_func_80314718);
GAME_FUNCTION(ovl_a_func_8031607C);
GAME_FUNCTION(ovl_a_func_80316344);
GAME_FUNCTION(ovl_a_func_803164E0);
GAME_FUNCTION(ovl_a_func_80316718);

// The computer's stick choice by sampled scoring (a0 player record, a1-a3
// and three stack words, see its definition).
GAME_FUNCTION(ovl_a_func_80316F28);
// Its scoring functions: pursuit of the ball, the passer behind the line,
// level with the paired player, and running with the ball.
GAME_FUNCTION(ovl_a_func_803172F8);
GAME_FUNCTION(ovl_a_func_803174FC);
GAME_FUNCTION(ovl_a_func_80317860);
GAME_FUNCTION(ovl_a_func_80317994);

// The computer players' behaviours. The per-tick lists: the blocking
// assignment, its sort comparator (a0, a1 two chaser positions' addresses),
// the receivers' cover and ratings; a receiver's room in yards (a0 his
// index) and the passer's pick of a receiver (a0 the passer's record, a1
// the most covering defenders, a2 the least value; v0 a list position).
GAME_FUNCTION(ovl_a_func_803155BC);
GAME_FUNCTION(ovl_a_func_8031603C);
GAME_FUNCTION(ovl_a_func_80316994);
GAME_FUNCTION(ovl_a_func_80318AF0);
GAME_FUNCTION(ovl_a_func_80317E70);
// Questions about the opponents (a0 a player record): the distance to the
// nearest of their players 3-6 (f0; a1 0 or a word for his index), whether
// a1 is the one straight ahead, who dives at him, the nearest free chaser.
GAME_FUNCTION(ovl_a_func_803168CC);
GAME_FUNCTION(ovl_a_func_80318014);
GAME_FUNCTION(ovl_a_func_80318100);
GAME_FUNCTION(ovl_a_func_80318200);
// The wander point (a0 a player record), the cut roll (a1 the defender, a2
// the weight, a3 the follow ticks), the passer's drop-back side and the
// sidestep from a player (a0 a player record, a1 his index).
GAME_FUNCTION(ovl_a_func_80317C18);
GAME_FUNCTION(ovl_a_func_80316744);
GAME_FUNCTION(ovl_a_func_80318444);
GAME_FUNCTION(ovl_a_func_80318780);
// Role routines that only set a stick code and buttons (a0 a player record).
GAME_FUNCTION(ovl_a_func_8030FD10);
GAME_FUNCTION(ovl_a_func_8030FD28);
GAME_FUNCTION(ovl_a_func_8030FD40);
GAME_FUNCTION(ovl_a_func_8030FFD0);
GAME_FUNCTION(ovl_a_func_8031087C);
// The defence (a0 a player record): the script runner with the flood test
// behind one of its commands (v0 -1, 0 or 1) and the zone coverage; the
// defender after the snap, his reaction to a pass and the special plays'
// behaviour.
GAME_FUNCTION(ovl_a_func_80312664);
GAME_FUNCTION(ovl_a_func_80318300);
GAME_FUNCTION(ovl_a_func_80314A3C);
GAME_FUNCTION(ovl_a_func_80312BC4);
GAME_FUNCTION(ovl_a_func_8031424C);
GAME_FUNCTION(ovl_a_func_803152B8);
// The ball holder's run and moves, the pursuit role and the computer
// passer (a0 the player's record).
GAME_FUNCTION(ovl_a_func_803122D8);
GAME_FUNCTION(ovl_a_func_8030FD58);
GAME_FUNCTION(ovl_a_func_80310094);
// The player without the ball and his route script (a0 his record).
GAME_FUNCTION(ovl_a_func_80310B98);

// The computer's conversion choice (a0 the side; v0 1 go for two, 0 kick).
GAME_FUNCTION(ovl_a_func_8033067C);

// The play menus: one side's play-select process (a0 its argument block,
// the side first), the play of a menu cell (a0 slot, a1 page, a2 cell, a3 0
// offence or 1 defence; v0 the play record), and the pages' drawing (a0
// side, a1 page, a2 mirror flag, a3 cursor cell; a0 slot, a1 side, a2 mark
// flag, a3 custom page).
GAME_FUNCTION(ovl_a_func_8032DB48);
GAME_FUNCTION(ovl_a_func_8032D590);
GAME_FUNCTION(ovl_a_func_8032F274);
GAME_FUNCTION(ovl_a_func_8032FC94);
// The play clock (a0 its argument block {seconds, x, y}), the fourth-down
// cue, the text beside the offence's cursor cell (a0 {x, y, cell}), and the
// routines beside them that the overlay's data reaches by pointer.
GAME_FUNCTION(ovl_a_func_803336A0);
GAME_FUNCTION(ovl_a_func_8032F174);
GAME_FUNCTION(ovl_a_func_8032F1A8);
GAME_FUNCTION(ovl_a_func_8032F0D8);
GAME_FUNCTION(ovl_a_func_8032F0D0);
GAME_FUNCTION(ovl_a_func_8032F26C);
// The second text blinker (a0 four text objects) and the pop-up texts
// (a0 their argument block {x, y}).
GAME_FUNCTION(ovl_a_func_803078B4);
GAME_FUNCTION(ovl_a_func_8030C694);
GAME_FUNCTION(ovl_a_func_8030C784);
GAME_FUNCTION(ovl_a_func_8030C850);
// The billboard effects at the players' joints: the dust's start (a0 a
// player record, a1 1 for the short form) and its process, the rising
// effect's process (a0 their argument blocks), and the two draw callbacks
// (a0 the effect's data block).
GAME_FUNCTION(ovl_a_func_80332230);
GAME_FUNCTION(ovl_a_func_80332480);
GAME_FUNCTION(ovl_a_func_80332698);
GAME_FUNCTION(ovl_a_func_803327B4);
GAME_FUNCTION(ovl_a_func_8033296C);

// The ball's draw callback (a0 the ball or a ghost copy), the trail process
// that leaves two ghosts behind it, and the spark process (a0 its argument
// words: spread, height, side).
GAME_FUNCTION(ovl_a_func_80327B50);
GAME_FUNCTION(ovl_a_func_80327ED0);
GAME_FUNCTION(ovl_a_func_80328178);

// What a play menu's cell holds beside its play record (declared with the
// play menus above): its name and picture (a0 slot, a1 page, a2 cell, a3 0
// offence or 1 defence; the mirror flag and the picture word's address on
// the stack), the first defined custom play of a page (a0 slot, a1 page;
// v0, a1, v1), and the slot that leads a side's menu (a0 side).
GAME_FUNCTION(ovl_a_func_8032D738);
GAME_FUNCTION(ovl_a_func_8032D9B4);
GAME_FUNCTION(ovl_a_func_8032DABC);

// The landing time of the ball in the air (f12, f14 and a2 the float bits of
// a t^2 + b t + c; f0 its time); the flights themselves are declared with
// the ball's releases above.
GAME_FUNCTION(ovl_a_func_80326324);
// The ball's drawn object made on its own (the ball process makes it too).
GAME_FUNCTION(ovl_a_func_8032A5A4);
// The ground markings' draw callback (a0 its data, not used).
GAME_FUNCTION(ovl_a_func_8032AC30);
// The place kick's odds box (a0 its argument words, the odds first).
GAME_FUNCTION(ovl_a_func_8032A64C);
// The players' action sounds (a0 the player record where used, a1-a3 cue arguments) and the punt gauge's arrow mask (v0).
GAME_FUNCTION(ovl_a_func_80303E9C);
GAME_FUNCTION(ovl_a_func_80304038);
GAME_FUNCTION(ovl_a_func_803061A8);
GAME_FUNCTION(ovl_a_func_80306434);
GAME_FUNCTION(ovl_a_func_803065CC);
GAME_FUNCTION(ovl_a_func_803066AC);
GAME_FUNCTION(ovl_a_func_80306760);
// The commentary's processes (a0 their argument words) and the tackle calls'
// starter (a0 the player record, a1 the plain call's selector, a2 the named
// call's cue).
GAME_FUNCTION(ovl_a_func_80304C54);
GAME_FUNCTION(ovl_a_func_80304E20);
GAME_FUNCTION(ovl_a_func_80304650);
GAME_FUNCTION(ovl_a_func_80305ED8);
GAME_FUNCTION(ovl_a_func_80305F70);
GAME_FUNCTION(ovl_a_func_80305FC0);
GAME_FUNCTION(ovl_a_func_8030603C);
// A slot's panel (a0 its argument words, the slot first) and the marker
// blink it starts (a0: player, half period, watched id).
GAME_FUNCTION(ovl_a_func_8030D184);
GAME_FUNCTION(ovl_a_func_8030E01C);

// The routines the players' action scripts call by address (a0 the player,
// a1-a3 the script's words; v0 the answer): the facing setters and tests,
// the target choice, the weighted distance (f0) and the upper body's look.
GAME_FUNCTION(ovl_a_func_802F8700);
GAME_FUNCTION(ovl_a_func_802F876C);
GAME_FUNCTION(ovl_a_func_802F872C);
GAME_FUNCTION(ovl_a_func_802F90D4);
GAME_FUNCTION(ovl_a_func_802F879C);
GAME_FUNCTION(ovl_a_func_802F9500);
GAME_FUNCTION(ovl_a_func_802F9178);
GAME_FUNCTION(ovl_a_func_802F87DC);
GAME_FUNCTION(ovl_a_func_802F888C);
GAME_FUNCTION(ovl_a_func_802F8920);
GAME_FUNCTION(ovl_a_func_802F940C);
GAME_FUNCTION(ovl_a_func_802F898C);
GAME_FUNCTION(ovl_a_func_802F8AF0);
GAME_FUNCTION(ovl_a_func_802F9240);
GAME_FUNCTION(ovl_a_func_802F8D3C);

// The action scripts' state setters, the engagement's release, the
// conditions and the reactions that start a script.
GAME_FUNCTION(ovl_a_func_802F8CA8);
GAME_FUNCTION(ovl_a_func_802F9108);
GAME_FUNCTION(ovl_a_func_802F8CBC);
GAME_FUNCTION(ovl_a_func_802FA22C);
GAME_FUNCTION(ovl_a_func_802F9578);
GAME_FUNCTION(ovl_a_func_802F9384);
GAME_FUNCTION(ovl_a_func_802F90E8);
GAME_FUNCTION(ovl_a_func_802F9110);
GAME_FUNCTION(ovl_a_func_802F9398);
GAME_FUNCTION(ovl_a_func_802F9454);
GAME_FUNCTION(ovl_a_func_802F8CCC);
GAME_FUNCTION(ovl_a_func_802F999C);
GAME_FUNCTION(ovl_a_func_802F99DC);
GAME_FUNCTION(ovl_a_func_802F9A1C);
GAME_FUNCTION(ovl_a_func_802F9A5C);
GAME_FUNCTION(ovl_a_func_802F98E4);
GAME_FUNCTION(ovl_a_func_802F9304);
GAME_FUNCTION(ovl_a_func_802FA084);

// The chance routines of the players' behaviour tables (a0 the player): the
// reactions after a play, the chance tests (a1 percent), the bounded random
// number (a1 n) and two routines that do nothing.
GAME_FUNCTION(ovl_a_func_802FD1F8);
GAME_FUNCTION(ovl_a_func_802FD260);
GAME_FUNCTION(ovl_a_func_802FD2D8);
GAME_FUNCTION(ovl_a_func_802FD380);
GAME_FUNCTION(ovl_a_func_802FD430);
GAME_FUNCTION(ovl_a_func_802FD1CC);
GAME_FUNCTION(ovl_a_func_802FD17C);
GAME_FUNCTION(ovl_a_func_802FCF34);
GAME_FUNCTION(ovl_a_func_802FD174);

// A player's body (a0 index, a1 selector) and the size rule (a0 record);
// the pre-snap cue process; the live play's first scripts (a0 record) and
// two routines that answer 0.
GAME_FUNCTION(ovl_a_func_802EFE70);
GAME_FUNCTION(ovl_a_func_802F0E00);
GAME_FUNCTION(ovl_a_func_802F0DF0);
GAME_FUNCTION(ovl_a_func_802F0DF8);

// The match's short processes (a0 their argument block): the two blinks,
// the delayed cues, the snap's and the pass's button windows and the ball's
// air time.
GAME_FUNCTION(ovl_a_func_802FCFFC);
GAME_FUNCTION(ovl_a_func_802FD0C0);

// The play change before the snap (a0 the human's player, a1 side) and its
// banner process.
GAME_FUNCTION(ovl_a_func_802FE99C);

// The item knocked off the ball carrier (a0 the hit player) and its
// process.
GAME_FUNCTION(ovl_a_func_802FC9D4);
}

namespace ovl_a {

game_code::Section section();

} // namespace ovl_a
