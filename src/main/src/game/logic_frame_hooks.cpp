// The game's switch poll and dispatcher tell the product of each poll and
// each logic frame.
#include <quarn/press_path.hpp>

#include <main_segment/runtime_calls.hpp>

extern "C" void quarn_switch_polled(uint8_t* rdram) { quarn::press_path_polled(rdram); }

extern "C" void quarn_logic_frame_begins(uint8_t* rdram) { quarn::press_path_frame_begins(rdram); }

extern "C" void quarn_logic_frame_ends(uint8_t*) { quarn::press_path_frame_ends(); }
