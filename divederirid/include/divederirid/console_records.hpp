// Console-OS records that game code keeps in console RAM at addresses of its
// choosing. Every 32-bit field is one host-order word of console RAM, so the
// structs below overlay console RAM directly; a 16-bit field at console
// offset A sits at host offset A ^ 2, which is why `state` follows the unused
// halfword here.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <cstring>

struct OSThread_t {
    int32_t next;     // console address of the next thread in its queue
    int32_t priority; // larger runs first
    int32_t queue;    // 0: none, -1: the run queue, else a queue head's address
    uint32_t unused_0c;
    uint16_t unused_12;
    uint16_t state; // 0 stopped, 1 started
    int32_t id;
    uint8_t unused_18[8];
    // A host pointer to the runtime's side of the thread. Kept as bytes: game
    // records are only guaranteed to be word aligned.
    uint8_t context[8];
    int32_t sp; // the stack given at creation minus 16
};
static_assert(offsetof(OSThread_t, state) == (0x10 ^ 2));
static_assert(offsetof(OSThread_t, id) == 0x14);
static_assert(offsetof(OSThread_t, context) == 0x20);
static_assert(offsetof(OSThread_t, sp) == 0x28);

struct OSMesgQueue {
    int32_t recv_waiters; // head of the threads blocked in receive
    int32_t send_waiters; // head of the threads blocked in send
    int32_t count;
    int32_t first;
    int32_t capacity;
    int32_t msgs; // console address of `capacity` message words
};
static_assert(offsetof(OSMesgQueue, msgs) == 0x14);

// `interval` and `value` are host 64-bit integers (not in the console's word
// order), kept as words because a timer is only guaranteed to be word aligned.
struct OSTimer {
    uint32_t unused_00[2];
    uint32_t interval[2];
    uint32_t value[2];
    int32_t mq;
    uint32_t msg;
};
static_assert(offsetof(OSTimer, interval) == 0x08);
static_assert(offsetof(OSTimer, value) == 0x10);
static_assert(offsetof(OSTimer, mq) == 0x18);
static_assert(offsetof(OSTimer, msg) == 0x1C);

namespace divederirid {

template <typename Record>
Record* console_record(uint8_t* rdram, int32_t address) {
    return reinterpret_cast<Record*>(rdram + dideve::memory::host_offset(static_cast<uint32_t>(address)));
}

inline OSThread_t* thread_record(uint8_t* rdram, int32_t t) { return console_record<OSThread_t>(rdram, t); }
inline OSMesgQueue* queue_record(uint8_t* rdram, int32_t mq) { return console_record<OSMesgQueue>(rdram, mq); }
inline OSTimer* timer_record(uint8_t* rdram, int32_t timer) { return console_record<OSTimer>(rdram, timer); }

inline uint64_t read_host_u64(const uint32_t (&words)[2]) {
    uint64_t value;
    std::memcpy(&value, words, sizeof(value));
    return value;
}
inline void write_host_u64(uint32_t (&words)[2], uint64_t value) { std::memcpy(words, &value, sizeof(value)); }

// Small helpers over a message queue record.
inline int32_t MQ_GET_COUNT(const OSMesgQueue* mq) { return mq->count; }
inline bool MQ_IS_EMPTY(const OSMesgQueue* mq) { return mq->count == 0; }
inline bool MQ_IS_FULL(const OSMesgQueue* mq) { return mq->count >= mq->capacity; }

} // namespace divederirid
