// The frame clock the boot registers at both of the dispatcher's per-frame
// callback points.
#include "../main_code.hpp"

using namespace main_segment;

extern "C" void func_80249D08(uint8_t* rdram, dideve_context*) { word(rdram, frame_counter) += 2; }
