// Console threads on host threads. Every console thread runs on a host thread
// of its own, and exactly one of them runs game code at any moment: the
// others block on a semaphore of their own until the running one hands them
// the baton inside a console-OS call or the idle loop.
//
// Thread and queue arguments are console addresses of records in console RAM
// (see console_records.hpp). Queue value -1 names the run queue, whose head
// the runtime keeps in host memory; any other non-zero value is the console
// address of a queue head word.
#pragma once

#include <divederirid/console_records.hpp>
#include <divederirid/thread_calls.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

void osCreateThread(uint8_t* rdram, int32_t t, int32_t id, int32_t entry, int32_t arg, int32_t sp, int32_t priority);

namespace divederirid {

struct UltraThreadContext;

// Unwinds the game code of a console thread that has been destroyed. Game
// code must let it pass.
class thread_terminated : public std::exception {
public:
    const char* what() const noexcept override { return "console thread terminated"; }
};

inline constexpr int32_t running_queue = -1;

void thread_queue_insert(uint8_t* rdram, int32_t queue, int32_t t);
int32_t thread_queue_pop(uint8_t* rdram, int32_t queue);
bool thread_queue_remove(uint8_t* rdram, int32_t queue, int32_t t);
bool thread_queue_empty(uint8_t* rdram, int32_t queue);
int32_t thread_queue_peek(uint8_t* rdram, int32_t queue);

// A call that can hand the processor on (a message sent or received, a
// thread started, a priority changed) has taken effect, and its caller may
// lose the processor before the call returns. The hook, set by the save
// states, runs then on the calling console thread, so that a thread resumed
// from that moment does not make the call again.
using call_effect_hook_t = void (*)();
void set_call_effect_hook(call_effect_hook_t hook);
void note_call_took_effect();

// Puts t into the run queue as started.
void schedule_running_thread(uint8_t* rdram, int32_t t);
// Lets the head of the run queue run when it outranks the caller.
void check_running_queue(uint8_t* rdram);
// Hands the baton to the head of the run queue and blocks until resumed.
void run_next_thread_and_wait(uint8_t* rdram);
void resume_thread_and_wait(uint8_t* rdram, int32_t t);
// Lets t, waiting to run, run now whatever its priority, the caller going
// back into the run queue: t runs to its next check of the run queue or its
// next block, and the processor goes on from there as ever, to the caller
// unless something that outranks it woke meanwhile. False, with nothing
// done, when t does not wait to run.
bool give_way_to(uint8_t* rdram, int32_t t);

// The console thread the calling host thread carries, 0 on any other.
int32_t this_thread();
bool is_game_thread();
// Marks the calling host thread (the start thread) as one that may run game
// code before any console thread exists.
void set_main_thread();

// Starts a console thread's code. The layer below the runtime cannot look
// game functions up itself, so the runtime installs this before the first
// console thread is created.
using thread_entry_t = void (*)(uint8_t* rdram, int32_t entry, int32_t sp, int32_t arg);
void set_thread_entry(thread_entry_t entry);

void init_thread_cleanup();
void join_thread_cleaner_thread();
// Console threads whose host thread the cleaner has not joined yet: parked,
// running, or finished and waiting for the cleaner.
size_t unjoined_console_threads();
// The host thread names of those threads, so that a console that does not
// come to an end can say which threads still run.
std::vector<std::string> unjoined_console_thread_names();
// A number for the host side of console thread t, unique in the process, and
// whether that host thread is still unjoined: a caller can wait for one
// thread's end while others go on, and before it re-creates the record.
uint64_t console_thread_serial(uint8_t* rdram, int32_t t);
// The same number for the console thread the calling host thread carries,
// 0 on any other host thread.
uint64_t this_thread_serial();
bool console_thread_unjoined(uint64_t serial);

// While a batch lives on the calling host thread, osCreateThread starts each
// new host thread without waiting for it to come up; the batch waits for
// all of them at once when it ends. Putting back a saved game re-creates
// every game thread, and waiting for each in turn costs a scheduling delay
// per thread on a loaded machine. No thread created in a batch may be
// started or destroyed before the batch ends.
class ThreadCreationBatch {
public:
    ThreadCreationBatch();
    ~ThreadCreationBatch();
    ThreadCreationBatch(const ThreadCreationBatch&) = delete;
    ThreadCreationBatch& operator=(const ThreadCreationBatch&) = delete;

private:
    ThreadCreationBatch* outer_;
    std::vector<UltraThreadContext*> started_;
    friend void ::osCreateThread(uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
};

// Host threads created for console threads since the process started.
uint64_t host_threads_created();
// Times a console thread was handed the processor since the process
// started: what a waiting test watches to tell a console that still moves,
// however slowly, from one that has stopped.
uint64_t hand_overs();

namespace threads {

struct callbacks_t {
    std::string (*get_game_thread_name)(const OSThread_t* t) = nullptr;
};

void set_callbacks(const callbacks_t& callbacks);
// The name a console thread's host thread gets.
std::string get_game_thread_name(const OSThread_t* t);

} // namespace threads

} // namespace divederirid

void osStartThread(uint8_t* rdram, int32_t t);
void osStopThread(uint8_t* rdram, int32_t t);
void osDestroyThread(uint8_t* rdram, int32_t t);
void osSetThreadPri(uint8_t* rdram, int32_t t, int32_t priority);
int32_t osGetThreadPri(uint8_t* rdram, int32_t t);
int32_t osGetThreadId(uint8_t* rdram, int32_t t);
