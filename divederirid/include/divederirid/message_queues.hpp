// Console message queues, and the bridge by which every other host thread
// reaches them: external messages, delivered by whichever console thread
// runs next.
#pragma once

#include <divederirid/console_records.hpp>

#include <cstdint>

namespace divederirid {

// Callable from any host thread. A must-deliver message waits for room in a
// full ring; any other is dropped there.
void enqueue_external_message(int32_t mq, uint32_t mesg, bool jam, bool must_deliver);
// Delivers everything already posted (console threads only).
void dequeue_external_messages(uint8_t* rdram);
// Waits for one external message and delivers it (console threads only).
void wait_for_external_message(uint8_t* rdram);
void wait_for_external_message_timed(uint8_t* rdram, uint32_t milliseconds);
void discard_external_messages();
int32_t pending_must_deliver_messages();

} // namespace divederirid

inline constexpr int32_t OS_MESG_BLOCK = 1;
inline constexpr int32_t OS_MESG_NOBLOCK = 0;

void osCreateMesgQueue(uint8_t* rdram, int32_t mq, int32_t msgs, int32_t capacity);
int32_t osSendMesg(uint8_t* rdram, int32_t mq, uint32_t mesg, int32_t flag);
int32_t osJamMesg(uint8_t* rdram, int32_t mq, uint32_t mesg, int32_t flag);
int32_t osRecvMesg(uint8_t* rdram, int32_t mq, int32_t out, int32_t flag);

extern "C" {
void osCreateMesgQueue_dideve(uint8_t* rdram, dideve_context* ctx);
void osSendMesg_dideve(uint8_t* rdram, dideve_context* ctx);
void osJamMesg_dideve(uint8_t* rdram, dideve_context* ctx);
void osRecvMesg_dideve(uint8_t* rdram, dideve_context* ctx);
}
