// The renderer's replay ring as the replay sees it: the words it publishes
// for the present thread, the ring's C interface and the two-screen words
// a replayed frame sets.
#pragma once

#include <presentation/program_hooks.hpp>

#include <lantern/frames/lantern_quarn_replay.hpp>
#include <lantern/frames/lantern_second_screen.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>
