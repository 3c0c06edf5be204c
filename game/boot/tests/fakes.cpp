/*
 * Stands in for the functions around the boot code, so that a test can see which were called and
 * steer what they do. All of them share one Fakes object: a call leaves its arguments or a note
 * there, then runs the hook the test has set, if there is one. Without a hook the call does
 * nothing more or hands back a neutral value. The thread functions go further and pass their work
 * on to the console OS, so threads really start, stop and change places. State lasts from one call
 * to the next, so reset_fakes has to run between tests.
 */
#include "fakes.hpp"

#include <boot/music_player.hpp>
#include <boot/runtime_calls.hpp>

#include <dideve/overlays.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <resumable/threads.hpp>

#include <algorithm>
#include <new>
#include <string>

namespace boot_test {

Fakes& fakes() {
    static Fakes instance;
    return instance;
}

// Fakes holds atomics and cannot be assigned, so it is destroyed and built again in the same
// storage. References from fakes() keep pointing at the live object, but no other thread may use
// it meanwhile.
void reset_fakes() {
    Fakes& instance = fakes();
    instance.~Fakes();
    new (&instance) Fakes();
}

// Copies just the entries below started_count, each of which was written before the count was
// raised. The vector keeps its size, so a task start on another thread does not move the storage.
std::vector<uint32_t> started_tasks() {
    const Fakes& instance = fakes();
    return {instance.started_tasks.begin(),
            instance.started_tasks.begin() + static_cast<ptrdiff_t>(instance.started_count.load())};
}

// Works by emptying the running queue and building it again with the caller in it. With a caller
// of priority 10 and threads of 12, 10 and 5 ready, the new order is 12, 10, caller, 5.
bool give_way(uint8_t* rdram) {
    const int32_t self = divederirid::this_thread();
    // Zero means the caller is no console thread and has no record to queue.
    if (self == 0 || divederirid::thread_queue_empty(rdram, divederirid::running_queue))
        return false;
    const int32_t priority = divederirid::thread_record(rdram, self)->priority;
    const int32_t head = divederirid::thread_queue_peek(rdram, divederirid::running_queue);
    // The head has the highest priority of the queue, so if it ranks below the caller, all the
    // others do too.
    if (divederirid::thread_record(rdram, head)->priority < priority)
        return false;
    std::vector<int32_t> ready;
    while (!divederirid::thread_queue_empty(rdram, divederirid::running_queue))
        ready.push_back(divederirid::thread_queue_pop(rdram, divederirid::running_queue));
    // Finds the first thread of lower priority; if there is none this is the end, and the caller
    // goes last.
    auto behind_equals = std::ranges::find_if(
        ready, [&](int32_t thread) { return divederirid::thread_record(rdram, thread)->priority < priority; });
    ready.insert(behind_equals, self);
    // Insertion puts a thread ahead of its equals: from the last to the
    // first keeps the list's order.
    for (auto it = ready.rbegin(); it != ready.rend(); ++it)
        divederirid::thread_queue_insert(rdram, divederirid::running_queue, *it);
    divederirid::thread_record(rdram, self)->state = 1;
    // Returns only once the caller's turn comes again, so the queue has to be complete before this
    // call.
    divederirid::run_next_thread_and_wait(rdram);
    return true;
}

} // namespace boot_test

using boot_test::fakes;

extern "C" void quarn_debug_printf(uint8_t* rdram, dideve_context* ctx) {
    // Slots 4 to 6 are the words at sp + 16, 20 and 24. They are copied now, since the stack is
    // reused after the call; the format is kept as an address, not as text.
    const auto sp = static_cast<uint32_t>(ctx->r29);
    std::vector<uint32_t> slots{static_cast<uint32_t>(ctx->r5), static_cast<uint32_t>(ctx->r6),
                                static_cast<uint32_t>(ctx->r7)};
    for (uint32_t slot = 4; slot <= 6; ++slot)
        slots.push_back(dideve::memory::word(rdram, sp + 4 * slot));
    fakes().prints.push_back({static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5), std::move(slots)});
}

// Thread hooks: forwarded to the console OS for threads that exist, with the
// product's bookkeeping of stopped threads for the save states. The yield
// waits for outside messages only when a test asks (yield_waits), so a wait
// loop on it otherwise runs at once.
namespace {

// Thread 0 stands for the caller and counts as existing. Any other counts once its saved context
// has a nonzero byte, so a record in cleared RAM is no thread.
bool exists(uint8_t* rdram, uint32_t thread) {
    if (thread == 0)
        return true;
    const auto* record = divederirid::thread_record(rdram, static_cast<int32_t>(thread));
    for (uint8_t part : record->context) {
        if (part != 0)
            return true;
    }
    return false;
}

void record_call(const std::string& name) { fakes().calls.push_back(name); }

} // namespace

extern "C" void quarn_osStartThread(uint8_t* rdram, dideve_context* ctx) {
    const auto thread = static_cast<uint32_t>(ctx->r4);
    // Noted before the checks, so calls also lists starts that have no effect. Only a thread with
    // state 0 is started.
    record_call("start " + std::to_string(thread));
    if (!exists(rdram, thread) || divederirid::thread_record(rdram, static_cast<int32_t>(thread))->state != 0)
        return;
    // The note comes first because the start may switch to the new thread before it returns.
    quarn_ss_note_start(static_cast<int32_t>(thread));
    osStartThread(rdram, static_cast<int32_t>(thread));
}

// Stopping oneself returns when another thread starts it again; another
// thread is taken out of the queue it stands in.
extern "C" void quarn_osStopThread(uint8_t* rdram, dideve_context* ctx) {
    const int32_t self = divederirid::this_thread();
    const auto thread = static_cast<uint32_t>(ctx->r4);
    record_call("stop " + std::to_string(thread));
    const int32_t target = thread != 0 ? static_cast<int32_t>(thread) : self;
    // A caller outside the console OS asked to stop itself; it has no record to change, so only
    // the test's hook runs.
    if (target == 0) {
        if (fakes().on_sleep)
            fakes().on_sleep(rdram);
        return;
    }
    if (!exists(rdram, static_cast<uint32_t>(target)))
        return;
    OSThread_t* record = divederirid::thread_record(rdram, target);
    // The hook takes the place of the whole stop: the record keeps its state and nothing is noted
    // for the save states.
    if (target == self && fakes().on_console_sleep) {
        fakes().on_console_sleep(rdram, ctx);
        return;
    }
    if (target == self) {
        // Both steps must come before osStopThread, which returns only after another thread has
        // started this one again. quarn_osStartThread ignores a thread whose state is not 0.
        record->state = 0;
        quarn_ss_note_stop(rdram, self);
        osStopThread(rdram, 0);
        return;
    }
    // A thread that waits or is ready must leave its queue, or it could be picked from there while
    // stopped. Clearing the state afterwards lets a later start take effect.
    if (record->state != 0 && record->queue != 0)
        divederirid::thread_queue_remove(rdram, record->queue, target);
    record->queue = 0;
    record->state = 0;
}

extern "C" void quarn_osDestroyThread(uint8_t* rdram, dideve_context* ctx) {
    const auto thread = static_cast<int32_t>(ctx->r4);
    record_call("destroy " + std::to_string(static_cast<uint32_t>(thread)));
    // The hook sees the argument as passed, 0 for the caller itself, while the note below gets the
    // real number. Both run before osDestroyThread, which does not come back when a thread
    // destroys itself.
    if (fakes().on_destroy)
        fakes().on_destroy(rdram, static_cast<uint32_t>(thread));
    quarn_ss_note_destroy(thread != 0 ? thread : divederirid::this_thread());
    osDestroyThread(rdram, thread);
}

// Gives 4 for the caller and also for a thread that does not exist, 1 for a stopped one, 8 for one
// waiting in a queue other than the running queue, and 2 for the rest.
extern "C" int32_t quarn_libultra_thread_state(uint8_t* rdram, int32_t thread) {
    if (!exists(rdram, static_cast<uint32_t>(thread)) || thread == divederirid::this_thread())
        return 4;
    const OSThread_t* record = divederirid::thread_record(rdram, thread);
    if (record->state == 0)
        return 1;
    return record->queue != 0 && record->queue != divederirid::running_queue ? 8 : 2;
}

extern "C" void quarn_osSetThreadPri(uint8_t* rdram, dideve_context* ctx) {
    record_call("priority " + std::to_string(static_cast<uint32_t>(ctx->r5)));
    // The arguments are read from the registers after the hook, so a hook can change the thread or
    // the priority that is passed on.
    if (fakes().on_priority)
        fakes().on_priority(rdram, ctx);
    osSetThreadPri(rdram, static_cast<int32_t>(ctx->r4), static_cast<int32_t>(ctx->r5));
}

extern "C" void quarn_osYieldThread(uint8_t* rdram, dideve_context* ctx) {
    if (fakes().on_yield)
        fakes().on_yield(rdram);
    osYieldThread_dideve(rdram, ctx);
    // After giving way the caller has already let others run and must not wait as well.
    if (boot_test::give_way(rdram) || !fakes().yield_waits)
        return;
    divederirid::wait_for_external_message_timed(rdram, 1);
    // A message that arrived during the wait may have made a thread of higher priority ready,
    // which then runs first.
    divederirid::check_running_queue(rdram);
}

// Maps the code a copy brings, as the product's hook does.
extern "C" void quarn_on_code_dma(uint8_t*, uint32_t rom, uint32_t destination, uint32_t size) {
    fakes().code_dmas.push_back({rom, destination, size});
    load_overlays(rom, static_cast<int32_t>(destination), size);
}

extern "C" void quarn_on_dma_done(uint8_t*, uint32_t rom_end, uint32_t destination_end) {
    // The two end addresses go into the rom and destination fields; the size is not known here and
    // stays 0.
    fakes().dma_dones.push_back({rom_end, destination_end, 0});
}

extern "C" void quarn_fs_scan(uint8_t* rdram, dideve_context* ctx) {
    fakes().scanned_names.push_back(static_cast<uint32_t>(ctx->r19));
    if (fakes().on_fs_scan)
        fakes().on_fs_scan(rdram, ctx);
}

// Product hooks of the controllers and the frame builder: a rumble pak in
// the ports the test names, and the presentation extras as the test sets
// them.
extern "C" void quarn_osMotorInit(uint8_t* rdram, dideve_context* ctx) {
    // The port is written to the record and noted even when the probe fails. The result is 0 with
    // a rumble pak and 1 without; testing port < 4 first keeps the lookup inside the array.
    const auto port = static_cast<uint32_t>(ctx->r6);
    dideve::memory::word(rdram, static_cast<uint32_t>(ctx->r5) + 8) = port;
    fakes().motor_inits.push_back(port);
    ctx->r2 = port < 4 && fakes().rumble_paks[port] ? 0 : 1;
}

extern "C" void quarn_mod_ui_frame(uint8_t*, dideve_context*) {}
extern "C" void quarn_gfx_frame_begin() { record_call("frame begin"); }
extern "C" void quarn_tall_frame_begin(uint8_t*) { record_call("tall frame begin"); }
extern "C" void quarn_board_frame(uint8_t*) { record_call("board frame"); }
extern "C" int32_t quarn_force_color_clear() {
    record_call("force colour clear");
    return fakes().force_color_clear ? 1 : 0;
}
extern "C" void quarn_tall_camera(uint8_t* rdram, uint32_t camera) {
    fakes().tall_cameras.push_back(camera);
    if (fakes().on_tall_camera)
        fakes().on_tall_camera(rdram, camera);
}
// With no function set the value passes through unchanged, as does the field of view below.
extern "C" int32_t quarn_tall_far(int32_t far) { return fakes().tall_far ? fakes().tall_far(far) : far; }
extern "C" uint32_t quarn_tall_fov(uint32_t fov_bits) {
    return fakes().tall_fov ? fakes().tall_fov(fov_bits) : fov_bits;
}
extern "C" void quarn_camera_tag(uint8_t* rdram, uint32_t head_word, uint32_t camera) {
    fakes().camera_tags.push_back({head_word, camera});
    // The hook gets just the head word; the camera is found in the recorded pair.
    if (fakes().on_camera_tag)
        fakes().on_camera_tag(rdram, head_word);
}

// Hooks around sprites and image loads: recorded, with the changes a test
// asks for.
extern "C" void quarn_gfx_scissor_reset() { record_call("scissor reset"); }
extern "C" void quarn_sprite_node(uint8_t*, uint32_t node) {
    // The note gives the place among the other calls, the list below the node's address.
    record_call("sprite node");
    fakes().sprite_nodes.push_back(node);
}
extern "C" void quarn_tall_sprite_begin(uint8_t* rdram, uint32_t node) {
    record_call("tall sprite begin");
    if (fakes().on_tall_sprite_begin)
        fakes().on_tall_sprite_begin(rdram, node);
}
extern "C" void quarn_tall_sprite_end(uint8_t* rdram) {
    record_call("tall sprite end");
    if (fakes().on_tall_sprite_end)
        fakes().on_tall_sprite_end(rdram);
}
extern "C" void quarn_sprite_before_texrect(uint8_t* rdram, uint32_t pointer_word) {
    record_call("before texrect");
    if (fakes().on_before_texrect)
        fakes().on_before_texrect(rdram, pointer_word);
}
extern "C" void quarn_sprite_after_texrect(uint8_t*) { record_call("after texrect"); }
extern "C" void quarn_loader_enter(uint32_t identifier, uint32_t) { fakes().loader_enters.push_back(identifier); }
extern "C" void quarn_loader_opened(uint8_t*, uint32_t result) { fakes().loader_opens.push_back(result); }
extern "C" void quarn_board_image(uint32_t pixels) { fakes().board_images.push_back(pixels); }

extern "C" void quarn_count(int32_t counter) {
    // The range matches the eight counters; other numbers are dropped, and a negative one would
    // turn into a huge index in the cast.
    if (counter >= 0 && counter < 8)
        fakes().counts[static_cast<size_t>(counter)] += 1;
}

extern "C" void quarn_on_sp_task(uint8_t*, uint32_t task) {
    // The entry is written before the count goes up, so started_tasks never reads an unfilled
    // slot. After 256 tasks at() throws instead of writing past the end.
    fakes().started_tasks.at(fakes().started_count) = task;
    fakes().started_count += 1;
}

extern "C" void quarn_gfx_prologue(uint8_t*, uint32_t) {}

extern "C" void quarn_osAiGetStatus(uint8_t*, dideve_context* ctx) {
    // The 32-bit status is sign-extended because the register is 64 bits wide; with no function
    // set it reads as 0.
    ctx->r2 = dideve::sign_extend(fakes().ai_status ? fakes().ai_status() : 0);
}

extern "C" void quarn_osAiGetLength(uint8_t*, dideve_context* ctx) {
    ctx->r2 = dideve::sign_extend(fakes().ai_length ? fakes().ai_length() : 0);
}

extern "C" void quarn_log_add_player(uint8_t*, uint32_t player) { fakes().added_players.push_back(player); }
