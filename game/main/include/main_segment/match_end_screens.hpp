// The screens and processes at the end of a match, by console address, with
// the game's calling convention: the team statistics, the post-match quiz
// and the place stamps of the record cards; and two small routines of the
// matches.
#pragma once

#include <main_segment/neighbours.hpp>

#include <cstdint>

extern "C" {
// The team statistics of the running match, or of the saved one when the
// match record's game-mode word is 0.
FLOW_FUNCTION(func_8024DB64);
// The post-match quiz: the question choice (v0 1 when one is ready), the
// question loading (v0 1 when one was loaded), the quiz screen; processes:
// one port's answer (argument words: port, the port's qualified bit, cursor
// x), the result mark (port, 1 when correct) and the delayed sound.
FLOW_FUNCTION(func_80253120);
FLOW_FUNCTION(func_80253E30);
FLOW_FUNCTION(func_80253228);
FLOW_FUNCTION(func_80253B48);
FLOW_FUNCTION(func_8025453C);
FLOW_FUNCTION(func_802531EC);
// Processes: the place stamps of one port's card (argument word 0 = port)
// and a burst (x, y, group word).
FLOW_FUNCTION(func_80252CC4);
FLOW_FUNCTION(func_8025301C);
// The camera set-up of the scene routine; a 3 x 4 matrix scaled (a0
// source, a1 scale as float bits, a2 destination).
FLOW_FUNCTION(func_802547A0);
FLOW_FUNCTION(func_802547BC);
}
