// Bookkeeping of the console threads a save state freezes and brings back:
// which host thread runs which console thread, which threads parked
// themselves and where, and which re-created threads must resume.
#pragma once

#include <resumable/site_stack.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <vector>

namespace resumable {

// Words of a console thread record that the save states read.
namespace thread_record {
inline constexpr uint32_t link = 0x00;
inline constexpr uint32_t priority = 0x04;
inline constexpr uint32_t queue = 0x08;
inline constexpr uint32_t state = 0x10; // halfword, 0 while the thread has stopped itself
inline constexpr uint32_t game_id = 0x14;
inline constexpr uint32_t host_context = 0x20; // 8-byte host pointer
inline constexpr uint32_t initial_sp = 0x28;
} // namespace thread_record

// A game process embeds its console thread record here.
inline constexpr uint32_t process_thread_offset = 0x30;

struct LiveThread {
    dideve_context* ctx;
    SiteStack* stack;
    uint64_t host; // the thread record's host context pointer when it registered
    uint64_t serial;
    // The runtime's number for that host context: a context made later for
    // the same record may come to lie at the same host address.
    uint64_t host_serial = 0;
};

struct Sleeper {
    uint8_t stopped;
    uint32_t depth;
    uint32_t overflow;
    SiteEntry entries[site_stack_capacity];
    dideve_context* ctx; // the context a snapshot copies, or null
};

// The frozen state of one thread; also its layout in save-state files.
struct ThreadImage {
    int32_t id;
    uint32_t padding;
    dideve_context ctx;
    uint64_t ctx_addr; // host address the context was copied from
    uint32_t depth;
    uint32_t overflow;
    SiteEntry entries[site_stack_capacity];
};
static_assert(sizeof(ThreadImage) == 1080);
static_assert(offsetof(ThreadImage, ctx) == 8);
static_assert(offsetof(ThreadImage, ctx_addr) == 0x228);
static_assert(offsetof(ThreadImage, depth) == 0x230);
static_assert(offsetof(ThreadImage, entries) == 0x238);

// Live, parked and to-be-resumed threads; touched only under threads_mutex.
struct ThreadBook {
    std::map<int32_t, LiveThread> live;
    std::map<int32_t, Sleeper> sleepers;
    std::map<int32_t, ThreadImage> pending_resume;
    uint64_t next_serial = 0;
};

// Also serialises snapshot work; timed so that the freeze rescue can give up.
std::timed_mutex& threads_mutex();
ThreadBook& thread_book();

// The 8-byte host context pointer of the thread record at `thread`.
uint64_t thread_host_context(const uint8_t* rdram, int32_t thread);
void set_thread_host_context(uint8_t* rdram, int32_t thread, uint64_t host);

// Whether an image's odd-register pointer, taken relative to the context it
// was copied from, points where the register file keeps odd singles (inside
// f0 to f31). Images come from files too, so the pointer is outside input.
bool odd_pointer_offset_valid(const ThreadImage& image);

// Copies an image's register file over `ctx`; the copied pointer into the
// context itself is moved to the same place in `ctx` (a damaged one to the
// FR-clear position every thread starts with).
void copy_context(dideve_context* ctx, const ThreadImage& image);

// Registers the calling host thread as console thread `thread`. Returns the
// outermost game function to re-enter when a restore left an image for the
// thread (its context and call-site stack are then in place), else null.
dideve_func_t* register_thread(uint8_t* rdram, dideve_context* ctx, int32_t thread);

// Forgets live records of host threads that have ended, unless the thread id
// registered again since, and the sleepers they leave behind. Caller holds
// threads_mutex.
void drop_exited();

// Forgets what the book holds of each of these threads whose registration is
// not the host thread now behind its record: a thread whose entry function
// returned ran off its end without being destroyed, and the record may
// carry a new thread since that has not run yet. Neither has a frame to
// resume through. Images a restore left to resume are kept. Caller holds
// threads_mutex.
void forget_ended(const uint8_t* rdram, std::span<const int32_t> threads);

// The other console threads a snapshot keeps in place, ascending: registered,
// still running on the host context they registered with, not `self` and not
// the thread of a game process in `processes`. Caller holds threads_mutex.
std::vector<int32_t> fixed_threads(const uint8_t* rdram, std::span<const int32_t> processes, int32_t self);

} // namespace resumable

extern "C" {
// The game entry's thread-created callback. Does not return when the thread
// is resumed: its host thread ends once the outermost function returns.
void quarn_thread_created(uint8_t* rdram, dideve_context* ctx);
void quarn_ss_note_start(int32_t thread);
void quarn_ss_note_stop(uint8_t* rdram, int32_t thread);
void quarn_ss_note_destroy(int32_t thread);
}
