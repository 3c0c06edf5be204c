#include <quarn/settings_services.hpp>

#include <boot/names.hpp>
#include <divederirid/message_queues.hpp>
#include <main_segment/runtime_calls.hpp>

// The top of every dispatcher frame. While Settings holds the game, the game
// thread sleeps here one retrace at a time: it blocks in the console's own
// message receive, so it costs nothing and never runs game code while
// parked, and it wakes each retrace to ask whether to stay.
extern "C" void quarn_replay_gate(uint8_t* rdram) {
    if (!quarn::settings_hold_pass())
        return;
    quarn::settings_hold_held(true);
    while (quarn::settings_hold_keep())
        osRecvMesg(rdram, static_cast<int32_t>(boot::frame_tick_queue), 0, OS_MESG_BLOCK);
    quarn::settings_hold_held(false);
}
