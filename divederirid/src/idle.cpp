/*
 * Lets a console thread sit idle: each function waits for a message from outside, then gives way
 * if that left a thread of higher priority runnable.
 */
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

extern "C" void pause_self(uint8_t* rdram) {
    for (;;) {
        divederirid::wait_for_external_message(rdram);
        divederirid::check_running_queue(rdram);
    }
}

extern "C" void yield_self(uint8_t* rdram) {
    divederirid::wait_for_external_message(rdram);
    divederirid::check_running_queue(rdram);
}

extern "C" void yield_self_1ms(uint8_t* rdram) {
    divederirid::wait_for_external_message_timed(rdram, 1);
    divederirid::check_running_queue(rdram);
}
