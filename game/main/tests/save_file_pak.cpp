/*
 * Puts a save file on an in-memory Controller Pak and reads it back through the game's own pak
 * requests. The file passes through one scratch buffer in console RAM in both directions. The
 * requests need the controllers' thread, so run_with_pak starts it before the body and ends it
 * after. prepare has to come before any of this, and finish undoes its callbacks and takes the pak
 * out.
 */
#include "save_file_pak.hpp"

#include "pak_image.hpp"
#include "pak_slot.hpp"

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <main_segment/neighbours.hpp>

#include <divederirid/input.hpp>
#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

namespace pak_test {

namespace {

using dideve::memory::word;

constexpr uint32_t game_code = 0x8028BFE0;
constexpr uint32_t company_code = 0x8028BFE4;
constexpr uint32_t note_name = 0x8028BFE8;
constexpr uint32_t descriptor = 0x802B8A40;
constexpr uint32_t scratch = 0x80600000;
// Nonzero while controllers_process is to keep running.
constexpr uint32_t keep_controllers = 0x806F0F00;
// The test's console call stands for a process of base priority 30.
constexpr uint32_t runner_process = boot_test::runner_record - main_segment::process::thread;

// Controllers in ports 0 to 2, the first with a pak in its slot.
divederirid::input::ConnectedDeviceInfo device_info(int controller) {
    if (controller > 2)
        return {0, 0};
    return {1, controller == 0 ? 1u : 0u};
}

// The call as a process on its own: the requests raise and restore the
// current process's thread.
void as_process(uint8_t* rdram) {
    // runner_process lies below the runner's thread record by the offset of the thread field, so
    // that following that field from the current process lands on the record.
    word(rdram, main_segment::process_current) = runner_process;
    word(rdram, runner_process + main_segment::process::priority) = 30;
}

// The create, write and read requests take the same three arguments, so one helper serves them
// all; callers take a result of 0 as success.
uint32_t request(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function) {
    ctx->r4 = dideve::sign_extend(descriptor);
    ctx->r5 = 0;
    ctx->r6 = dideve::sign_extend(scratch);
    function(rdram, ctx);
    return static_cast<uint32_t>(ctx->r2);
}

// The file at the scratch address created on the pak and written over with
// itself, or read into it; v0 the last request's result.
std::function<void(uint8_t*, dideve_context*)>& steps() {
    // run_steps is passed to the console as a plain function and cannot capture anything, so the
    // body waits here for it.
    static std::function<void(uint8_t*, dideve_context*)> instance;
    return instance;
}

void run_steps(uint8_t* rdram, dideve_context* ctx) {
    as_process(rdram);
    start_controllers(rdram, ctx);
    // A body that needs a request's result must store it itself, since stopping the thread follows
    // before control gets back to the caller.
    steps()(rdram, ctx);
    stop_controllers(rdram, ctx);
}

} // namespace

void prepare(main_test::MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    ram.write_byte(boot::inode_cache_bank, boot::inode_cache_empty);
    ram.write_string(boot::pak_entry_format, "%s");
    ram.write_string(boot::pak_check_name, "");
    ram.write_string(boot::pak_probe_name, "");
    ram.write_word(game_code, 0x4E514F45);
    ram.write_half(company_code, 0x3031);
    ram.write_string(note_name, "QUARN SAVE");
    // Must follow the codes and the note name, from which the descriptor is filled.
    console.call(func_80263C20);
    divederirid::input::set_callbacks({nullptr, nullptr, nullptr, device_info});
}

void finish() {
    divederirid::input::set_callbacks({});
    pak_slot::take_out();
}

void start_controllers(uint8_t* rdram, dideve_context* ctx) { cont_init(rdram, ctx); }
void stop_controllers(uint8_t* rdram, dideve_context*) {
    osDestroyThread(rdram, static_cast<int32_t>(boot::controller_thread_record));
}

void controllers_process(uint8_t* rdram, dideve_context* ctx) {
    // Set before the loop first tests it; otherwise the process would end at once.
    word(rdram, keep_controllers) = 1;
    start_controllers(rdram, ctx);
    while (word(rdram, keep_controllers) != 0) {
        // Set again on each turn, as the argument register need not survive the call.
        ctx->r4 = 1;
        process_sleep(rdram, ctx);
    }
    stop_controllers(rdram, ctx);
}

// Only clears the flag: the process notices when its sleep ends, so the scheduler has to run on
// for the thread to be ended.
void stop_controllers_process(uint8_t* rdram) { word(rdram, keep_controllers) = 0; }

void run_with_pak(main_test::MainConsole& console, std::function<void(uint8_t*, dideve_context*)> body) {
    steps() = std::move(body);
    console.call_on_console_thread(run_steps);
    // Dropped at once, because bodies capture their caller's locals by reference.
    steps() = nullptr;
}

void insert_pak(main_test::MainConsole& console, const std::vector<uint8_t>& contents) {
    pak_slot::put_in(boot_test::PakImage::formatted().bytes());
    if (contents.empty())
        return;
    console.ram().write_bytes(scratch, contents);
    uint32_t result = 0;
    run_with_pak(console, [&](uint8_t* rdram, dideve_context* ctx) {
        result = request(rdram, ctx, func_80003688);
        // The write needs the created file; skipping it after a failure also keeps the create's
        // error as the result.
        if (result == 0)
            result = request(rdram, ctx, func_80003894);
    });
    ASSERT_EQ(result, 0u) << "the file is on the pak";
}

std::vector<uint8_t> file_on_pak(main_test::MainConsole& console) {
    uint32_t result = 0;
    run_with_pak(console, [&](uint8_t* rdram, dideve_context* ctx) { result = request(rdram, ctx, func_800039A0); });
    // After a failed read the scratch buffer may still hold an earlier file, so it is not
    // returned.
    if (result != 0)
        return {};
    return console.ram().read_bytes(scratch, file_size);
}

} // namespace pak_test
