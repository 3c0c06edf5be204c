// What a save state does to a console thread that waits in game code: its
// register file and call-site stack are kept, the thread is destroyed and
// created anew, and it resumes through its recorded sites. Call it on a
// console thread that the resumed one outranks.
#pragma once

#include <resumable/threads.hpp>

#include <cstdint>

namespace boot_test {

struct ThreadCreation {
    int32_t record;
    int32_t id;
    uint32_t entry;
    uint32_t stack_top;
    int32_t priority;
};

// Returns the image the thread resumed from.
resumable::ThreadImage resume_console_thread(uint8_t* rdram, const ThreadCreation& thread);

} // namespace boot_test
