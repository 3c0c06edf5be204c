// The front-end overlay's translated functions, by console address, and
// where the section lies in the ROM and in console RAM. Functions whose own
// code has not landed are placeholders (game/ovl_b/placeholders).
#pragma once

#include <game_code.hpp>

extern "C" {
// Its entry routine (a0 = the entry process's argument block).
GAME_FUNCTION(ovl_b_func_802EFE70);
// Its start after the boot; the match's team copies and uniform clash
// check (v0 the clash flag).
GAME_FUNCTION(ovl_b_func_802F4E30);
GAME_FUNCTION(ovl_b_func_802F5360);
// Team selection: the number of human players (v0); the camera of team
// select (a0 the camera record); the CPU's opponent for a player's record
// (a0 the teams excluded, v0 the team).
GAME_FUNCTION(ovl_b_func_802F5690);
GAME_FUNCTION(ovl_b_func_802F8530);
GAME_FUNCTION(ovl_b_func_802FA5F4);
// A team picker's confirmation burst (a0 its block: x, y, -, port bit) and
// the fade of its side's outer names (a0 its block: side), both processes;
// a wait for a port's button (a0 port, a1 fixed ticks, a2 ticks a button
// cuts short); a side's team figure (a0 team, a1 side).
GAME_FUNCTION(ovl_b_func_802F5740);
GAME_FUNCTION(ovl_b_func_802F83C0);
GAME_FUNCTION(ovl_b_func_802F56C4);
GAME_FUNCTION(ovl_b_func_802F8398);
// A side's team picker (a process; a0 its block: side, port), its panel
// redraw (a0 team, a1 side, a2 1 after a move), the dimming of its outer
// names and its team figure (processes; a0 their blocks: side; slot, side,
// 3, team).
GAME_FUNCTION(ovl_b_func_802F90B8);
GAME_FUNCTION(ovl_b_func_802FA080);
GAME_FUNCTION(ovl_b_func_802F9020);
GAME_FUNCTION(ovl_b_func_802F9E08);
// Team select's side panel (a process; a0 its block: port, owner) and the
// test of a port's human partner (a0 port, v0 0 or 1).
GAME_FUNCTION(ovl_b_func_802F5868);
GAME_FUNCTION(ovl_b_func_802F82F0);
// Front-end screens the mode entries call directly: the match start (a0 the
// address of four words (0, player, 0, 0)) and the play editor (a0 the
// address of a word holding the player).
GAME_FUNCTION(ovl_b_func_802F5580);
GAME_FUNCTION(ovl_b_func_8030223C);
// Screens that return when the player leaves them: the season screens and
// the division menu (a0 player), the player sign-in (a0 its record
// operation, 1, 2 or 3) with a port's panel (a process; a0 its block: port)
// and the panel sprite's picture (a0 sprite, a1 stage, a2 index, a3 owner).
GAME_FUNCTION(ovl_b_func_802F59A0);
GAME_FUNCTION(ovl_b_func_802F5C2C);
GAME_FUNCTION(ovl_b_func_802F82B8);
GAME_FUNCTION(ovl_b_func_802FF270);
GAME_FUNCTION(ovl_b_func_802FF8F0);
GAME_FUNCTION(ovl_b_func_803010C0);
// The standings screen's four column headers.
GAME_FUNCTION(ovl_b_func_802FF7DC);
// a0 value array, a1 place array, a2 statistic: the clubs ranked by that
// season average.
GAME_FUNCTION(ovl_b_func_802FFEC0);
// The schedule screen's tabs: a0 club, a0 week; a0 club, v0 the address of
// its name on the schedule.
GAME_FUNCTION(ovl_b_func_803019A0);
GAME_FUNCTION(ovl_b_func_80301604);
GAME_FUNCTION(ovl_b_func_803015AC);
// The player record operations on a Controller Pak (a0 port, a1 pak port):
// store the port's record (a2 0 to refuse a name already there; v0 1
// stored), look the player up among the play editor's users (v0 0), sign
// the player in (v0 -1 none, 1 or the loaded record); the slot list (a2,
// a3 x, y, then the depth and the record file; v0 the slot).
GAME_FUNCTION(ovl_b_func_802F6840);
GAME_FUNCTION(ovl_b_func_802F6E20);
GAME_FUNCTION(ovl_b_func_802F71C4);
GAME_FUNCTION(ovl_b_func_802F77E0);
// a0 port, a1-a3 x, y, z (float bits): that port's player picks one of the
// four ports' Controller Paks; v0 the chosen port.
GAME_FUNCTION(ovl_b_func_802F7E70);
// Team select, which returns once both sides have their teams; the
// Rumble Pak notice.
GAME_FUNCTION(ovl_b_func_802F8594);
GAME_FUNCTION(ovl_b_func_802F8D24);
// Process entry of the Controller Pak manager (argument word 0 = player),
// started at power-on with the start button held and after an unusable
// Controller Pak.
GAME_FUNCTION(ovl_b_func_802FA6C0);
// The pak manager's port picker (argument word 0 = player) and note list
// (argument words player, pak port), both process entries; a page of the
// note list (a0 page, a1 player, a2 pak port, a3 x, then y, z and the text
// owner; v0 1 when the pak could not be read and the player gave up); the
// status of a port (a0 port, a1-a3 x, y, z, then the text owner).
GAME_FUNCTION(ovl_b_func_802FA898);
GAME_FUNCTION(ovl_b_func_802FAD4C);
GAME_FUNCTION(ovl_b_func_802FB2B8);
GAME_FUNCTION(ovl_b_func_802FB728);
// The season week driver (a0 = the argument block of the process that runs
// it).
GAME_FUNCTION(ovl_b_func_802FBBE4);

// The season's tables of the week: the division table from the team
// alignment; the week's CPU skills; a0 team, v0 its skill.
GAME_FUNCTION(ovl_b_func_802FBA50);
GAME_FUNCTION(ovl_b_func_802FBAAC);
GAME_FUNCTION(ovl_b_func_802FBBD0);
// A season game: a0 home, a1 away, a2 statistics block, a3 game length, the
// fifth and sixth arguments the CPU skills; v0 4 after a live match, else the
// last period simulated. Its live match copied (a0 block, a1 home), a
// simulated period (a0 block, a1 slot, a2 plays, a3 side with the ball; v0
// the side with the ball after it) and the conversion choice (a0 the
// opponent's lead; v0 1 to try for two).
GAME_FUNCTION(ovl_b_func_802FD094);
GAME_FUNCTION(ovl_b_func_802FCE70);
GAME_FUNCTION(ovl_b_func_802FDA34);
GAME_FUNCTION(ovl_b_func_802FDE2C);
// a0 week, a1 18 rows: the week's games; v0 0 for a week past the season.
GAME_FUNCTION(ovl_b_func_802FDEF4);
// a0 team, a1 17 rows: the team's regular season, in two copies.
GAME_FUNCTION(ovl_b_func_802FE75C);
GAME_FUNCTION(ovl_b_func_802FE950);
// a0 week, a1 game, a2 statistics block: the game's result recorded; v0 1,
// or 0 when nothing was.
GAME_FUNCTION(ovl_b_func_802FE29C);
// a0 six rows, a1 division: the division's standings; the standings order's
// comparator (a0, a1 rows; v0 1 when the second comes first, else -1); the
// playoff seeds.
GAME_FUNCTION(ovl_b_func_802FEA74);
GAME_FUNCTION(ovl_b_func_802FE880);
GAME_FUNCTION(ovl_b_func_802FEEC4);
// The season notices: a0 message 0-10, a1 the port whose button closes it;
// one entry routine a message (a0 port); the notices' sound processes.
GAME_FUNCTION(ovl_b_func_8030006C);
GAME_FUNCTION(ovl_b_func_803003AC);
GAME_FUNCTION(ovl_b_func_803003DC);
GAME_FUNCTION(ovl_b_func_8030040C);
GAME_FUNCTION(ovl_b_func_8030042C);
GAME_FUNCTION(ovl_b_func_8030044C);
GAME_FUNCTION(ovl_b_func_8030046C);
GAME_FUNCTION(ovl_b_func_8030048C);
GAME_FUNCTION(ovl_b_func_803004AC);
GAME_FUNCTION(ovl_b_func_803004CC);
GAME_FUNCTION(ovl_b_func_803004EC);
GAME_FUNCTION(ovl_b_func_8030050C);
GAME_FUNCTION(ovl_b_func_802FFFB0);
GAME_FUNCTION(ovl_b_func_80300024);
// The champion's season rating and its closing screens (a0 the rating); the
// rating of a0 losses, a1 average margin, a2 average points allowed, a3 the
// percentage figure, in v0.
GAME_FUNCTION(ovl_b_func_80300BA4);
GAME_FUNCTION(ovl_b_func_8030052C);
GAME_FUNCTION(ovl_b_func_80300858);
GAME_FUNCTION(ovl_b_func_80300FA0);
// The play editor's menu cursor: a step up and a step down past disabled
// items; the cursor's button highlighted and back to normal.
GAME_FUNCTION(ovl_b_func_8030408C);
GAME_FUNCTION(ovl_b_func_80304160);
GAME_FUNCTION(ovl_b_func_80306834);
GAME_FUNCTION(ovl_b_func_80306888);
// The play editor's message (a0 message, a1 port) over its panel, the
// panel itself, and the wait for a held button (a0 fewest ticks, a1 most,
// a2 port).
GAME_FUNCTION(ovl_b_func_80304BC8);
GAME_FUNCTION(ovl_b_func_80309164);
GAME_FUNCTION(ovl_b_func_8030A640);
// The play editor's saving: its save item and leave step (a0 ignored), the
// save screen, the record writer (a0 the pak port or -1 for the resident
// record, a1 the record) and the reload from the pak (a0 the pak port, a1
// the record).
GAME_FUNCTION(ovl_b_func_80306730);
GAME_FUNCTION(ovl_b_func_80306780);
GAME_FUNCTION(ovl_b_func_803091A8);
GAME_FUNCTION(ovl_b_func_80309BA8);
GAME_FUNCTION(ovl_b_func_803097F0);
// The play editor's sign-in: the user's name and PIN entries, and the line
// being typed (a0 the line).
GAME_FUNCTION(ovl_b_func_80304840);
GAME_FUNCTION(ovl_b_func_80304D20);
GAME_FUNCTION(ovl_b_func_8030585C);
// The play editor's main menu after the sign-in, and the look-up of the
// signing-in user on the pak (a0 the typed name; v0 0 found, 1 not); the
// offense and defense play menus, the copy and delete menu with its copy
// and delete screens, and the playbook, custom-play and path menus.
GAME_FUNCTION(ovl_b_func_8030234C);
GAME_FUNCTION(ovl_b_func_80301D30);
GAME_FUNCTION(ovl_b_func_80302C20);
GAME_FUNCTION(ovl_b_func_80302FE0);
GAME_FUNCTION(ovl_b_func_80303358);
GAME_FUNCTION(ovl_b_func_803034F8);
GAME_FUNCTION(ovl_b_func_803037D4);
GAME_FUNCTION(ovl_b_func_8030D884);
GAME_FUNCTION(ovl_b_func_8030F1F4);
GAME_FUNCTION(ovl_b_func_8030D184);
// The play editor: a play record copied (a0 destination, a1 source); the
// yes/no box (a0 the question's lines, ended by a zero word; v0 1 for the
// upper choice).
GAME_FUNCTION(ovl_b_func_80307410);
GAME_FUNCTION(ovl_b_func_80308324);
// The edit grid's rules: the blocked directions of a start point (a0 x, a1
// y, a2 figure, a3 area) and of a path from point i (a0 the point, a1 i, a2
// figure, a3 area); a path shifted from point i (a0 the point, a1 i, a2 dx,
// a3 dy); a free cell (a0 entries, a1 count, a2 x, a3 y); a label's cell (a0
// entries, a1 anchor, a2 two result bytes); a label's screen place (a0, a1
// the float results, a2 column, a3 row).
GAME_FUNCTION(ovl_b_func_8030861C);
GAME_FUNCTION(ovl_b_func_80308770);
GAME_FUNCTION(ovl_b_func_80308978);
GAME_FUNCTION(ovl_b_func_80308A94);
GAME_FUNCTION(ovl_b_func_80308C10);
GAME_FUNCTION(ovl_b_func_80308FD0);
// The play diagram's canvases: a drawing started on the frame's canvas; a
// line from (a0, a1) to (a2, a3) in screen units, the fifth argument its
// colour 0x00RRGGBB.
GAME_FUNCTION(ovl_b_func_80308C98);
GAME_FUNCTION(ovl_b_func_80308D18);
// The play panel: one figure drawn (a0 figure, a1 diagram mode) with the
// draw hook of a path segment (a0 the segment) and the process that blinks a
// marker or point (a0 its four words); an action box's draw hook (a0 the box)
// and the process that blinks it (a0 its four words).
GAME_FUNCTION(ovl_b_func_80307734);
GAME_FUNCTION(ovl_b_func_80308EEC);
GAME_FUNCTION(ovl_b_func_80308590);
GAME_FUNCTION(ovl_b_func_8030D5BC);
GAME_FUNCTION(ovl_b_func_8030CEC0);
// The play editor's menus: every item's disabled word set (a0 the value);
// the buttons and labels built (a0 their owner) and recoloured; the cursor
// run until a confirm; help lines (a0 the two lines); the confirm flash (a0
// item, a1 flags); the title banner shown (a0 which) and gone; the play
// panel redrawn (a0 the marker mode).
GAME_FUNCTION(ovl_b_func_8030A814);
GAME_FUNCTION(ovl_b_func_80309FBC);
GAME_FUNCTION(ovl_b_func_80303F88);
GAME_FUNCTION(ovl_b_func_8030A174);
GAME_FUNCTION(ovl_b_func_803068DC);
GAME_FUNCTION(ovl_b_func_8030A55C);
GAME_FUNCTION(ovl_b_func_8030A890);
GAME_FUNCTION(ovl_b_func_8030A8DC);
GAME_FUNCTION(ovl_b_func_803074B4);
// The formation picker: a0 only the defaults when nonzero, a1 the side (1
// defense).
GAME_FUNCTION(ovl_b_func_8030BD34);
// The play kind picker (a0 a new play's defaults only when nonzero, a1 the
// side) and the start-row toggle of figure 3.
GAME_FUNCTION(ovl_b_func_8030A8FC);
GAME_FUNCTION(ovl_b_func_803059DC);
// The route-end action picker: a0 the figure's path, a1 the point; v0 the
// action chosen, or -1 when cancelled.
GAME_FUNCTION(ovl_b_func_8030CAF8);
// The path editor of one figure (a0 the figure); the point flags counted
// over a play's paths (a0 the play record); the point action menu (a0 the
// figure's path, a1 the point; v0 the entry chosen, or -1).
GAME_FUNCTION(ovl_b_func_80305D30);
GAME_FUNCTION(ovl_b_func_80309044);
GAME_FUNCTION(ovl_b_func_803069B0);
// The start-point screen (a0 the figure, a1 the mode, 1 both axes) and the
// kind of a figure's first path point (a0 the path, a1 the point, a2 the
// mode).
GAME_FUNCTION(ovl_b_func_8030AD80);
GAME_FUNCTION(ovl_b_func_8030B57C);
// The play test: its menu (a0 the editor side), one test drive (a1 the
// side), the start-value picker (a0 the side; v0 the value) and the test
// panel (a0 the side).
GAME_FUNCTION(ovl_b_func_80303A40);
GAME_FUNCTION(ovl_b_func_8030A6E8);
GAME_FUNCTION(ovl_b_func_8030C788);
GAME_FUNCTION(ovl_b_func_8030CFBC);
// A new user's playbook (a0 the 42-byte block).
GAME_FUNCTION(ovl_b_func_80302188);
// The play's name entry (a0 the diagram variant) and its two lines redrawn
// (a0 the entry buffer).
GAME_FUNCTION(ovl_b_func_80304238);
GAME_FUNCTION(ovl_b_func_803058C0);
// The play slot grid (a0 the diagram variant).
GAME_FUNCTION(ovl_b_func_80305060);
// The playbook page screen (a0 the page 0-3, a1 the side flag) with the
// name of a slot (a0 side flag, a1 page 0-5, a2 slot; v0 the string), a
// page's slot labels and diagrams (a0 side flag, a1 page) and the list of
// plays around one (a0 the play, a1 side flag).
GAME_FUNCTION(ovl_b_func_8030E488);
GAME_FUNCTION(ovl_b_func_8030DDD0);
GAME_FUNCTION(ovl_b_func_8030E198);
GAME_FUNCTION(ovl_b_func_8030DF14);
// The pick-slot screens: the pick-slot menu (a0 player), a page of the
// player's own entries (a0 player), the pick markers (a0 player, a1 page)
// and the entry browser (a0 pick slot, a1 player).
GAME_FUNCTION(ovl_b_func_8030F724);
GAME_FUNCTION(ovl_b_func_8030FC78);
GAME_FUNCTION(ovl_b_func_8030FF7C);
GAME_FUNCTION(ovl_b_func_80310130);
// The ending scroll and the player records screen, whose arguments are not
// read; the records screen's row highlighter (a process; a0 its block:
// colour flag, match flag) and the records backdrop (a1 its owner, f12 its
// depth).
GAME_FUNCTION(ovl_b_func_802F50DC);
GAME_FUNCTION(ovl_b_func_802F1614);
GAME_FUNCTION(ovl_b_func_802F1358);
GAME_FUNCTION(ovl_b_func_802F00A8);
// The attract pages (a0 the ticks before a button counts, a1 the ticks of
// the page or of its button window): the title picture, the screen image,
// the framed main-segment screen and the text table; the start-up's text
// pages (a0 the least, a1 the most ticks, both twice over); the clearing of
// the pages' texts and pictures; the ending scroll's one-call entry.
GAME_FUNCTION(ovl_b_func_802F01A8);
GAME_FUNCTION(ovl_b_func_802F0614);
GAME_FUNCTION(ovl_b_func_802F00E4);
GAME_FUNCTION(ovl_b_func_802F4AB0);
GAME_FUNCTION(ovl_b_func_802F4E78);
GAME_FUNCTION(ovl_b_func_802F06C8);
GAME_FUNCTION(ovl_b_func_802F50C0);
// The credits (a0 the ticks before a button may end them).
GAME_FUNCTION(ovl_b_func_802F02C4);
// The gallery interlude (arguments not read), its two galleries (a0 the
// ticks before a button counts, a1 the length) and their sparkle (a
// process; a0 its block: x, y).
GAME_FUNCTION(ovl_b_func_802F0CEC);
GAME_FUNCTION(ovl_b_func_802F07BC);
GAME_FUNCTION(ovl_b_func_802F0D9C);
GAME_FUNCTION(ovl_b_func_802F06F0);
}

namespace ovl_b {

game_code::Section section();

} // namespace ovl_b
