// Controller Pak requests end to end: a game process asks through the
// synchronous request functions, the controller thread runs the pak
// operation with the pak library over the in-memory pak image, and the
// result, the extra outputs, the pak-usable byte, the port flags and the
// directory snapshot come back as the game sees them.
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "library_data.hpp"
#include "pak_image.hpp"
#include "thread_resume.hpp"

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <divederirid/input.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <memory_pak.hpp>
#include <resumable/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using boot_test::PakImage;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// The requesting process: the console call's own thread, with its process
// record around it; its base priority 30 puts it back at 50.
constexpr uint32_t process = boot_test::runner_record - main_segment::process::thread;
constexpr uint32_t descriptor = 0x80300000;
constexpr uint32_t source = 0x80310000;
constexpr uint32_t destination = 0x80320000;
constexpr uint32_t out = 0x80330000;
constexpr uint32_t stray_request = 0x80330100;

constexpr uint32_t ok = 0;
constexpr uint32_t no_pak = 1;
constexpr uint32_t invalid = 5;
constexpr uint32_t no_space = 7;
constexpr uint32_t exists = 9;
constexpr uint32_t no_valid_id = 10;

constexpr uint32_t game_code = 0x4E514F45;
constexpr uint16_t company = 0x3031;
// "SAVE" and "A" in pak codes.
const std::vector<uint8_t> save_name{0x2C, 0x1A, 0x2F, 0x1E};
constexpr uint8_t extension_a = 0x1A;

bool pak_in_slot = true;

divederirid::input::ConnectedDeviceInfo device_info(int controller) {
    if (controller != 0)
        return {0, 0};
    return {1, pak_in_slot ? 1u : 0u};
}

std::function<void(uint8_t*, dideve_context*)>& steps() {
    static std::function<void(uint8_t*, dideve_context*)> instance;
    return instance;
}

// The controllers start, the steps run as the requesting process, and the
// controller thread ends with them.
void drive(uint8_t* rdram, dideve_context* ctx) {
    cont_init(rdram, ctx);
    steps()(rdram, ctx);
    osDestroyThread(rdram, static_cast<int32_t>(boot::controller_thread_record));
}

class PakRequests : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        fakes().yield_waits = true;
        pak_in_slot = true;
        divederirid::input::set_callbacks({nullptr, nullptr, nullptr, device_info});
        byte(rdram(), boot::inode_cache_bank) = boot::inode_cache_empty;
        boot_test::plant_printf_tables(rdram());
        console.ram().write_string(boot::pak_entry_format, "%s");
        console.ram().write_string(boot::pak_check_name, "");
        console.ram().write_string(boot::pak_probe_name, "");
        console.call(heap_init, {0x80400000, 0x40000});
        word(rdram(), main_segment::process_current) = process;
        word(rdram(), process + main_segment::process::priority) = 30;
        set_descriptor(257);
    }
    void TearDown() override {
        divederirid::input::set_callbacks({});
        memory_pak::remove_image();
    }

    uint8_t* rdram() { return console.rdram(); }

    void set_descriptor(uint32_t size) {
        word(rdram(), descriptor) = size;
        word(rdram(), descriptor + 4) = game_code;
        half(rdram(), descriptor + 8) = company;
        std::vector<uint8_t> extension(4, 0);
        extension[0] = extension_a;
        console.ram().write_bytes(descriptor + 0x0A, extension);
        std::vector<uint8_t> name(16, 0);
        std::copy(save_name.begin(), save_name.end(), name.begin());
        console.ram().write_bytes(descriptor + 0x0E, name);
    }

    // Runs `body` as the requesting process with the controller thread up.
    void run(std::function<void(uint8_t*, dideve_context*)> body) {
        steps() = std::move(body);
        console.call_on_console_thread(drive);
        steps() = nullptr;
    }

    BootConsole console;
};

uint32_t request(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, std::vector<uint32_t> arguments) {
    uint64_t* registers[] = {&ctx->r4, &ctx->r5, &ctx->r6};
    for (size_t i = 0; i < arguments.size(); ++i)
        *registers[i] = dideve::sign_extend(arguments[i]);
    function(rdram, ctx);
    EXPECT_EQ(osGetThreadPri(rdram, 0), 50) << "the process's priority comes back";
    return static_cast<uint32_t>(ctx->r2);
}

uint8_t usable(uint8_t* rdram) { return byte(rdram, boot::pak_usable); }
uint8_t flags(uint8_t* rdram) { return byte(rdram, boot::port_flags); }

TEST_F(PakRequests, ProbeInitialiseAndRepairFollowTheLibrarysResults) {
    memory_pak::insert_image(PakImage().bytes());
    std::vector<uint32_t> results;
    std::vector<uint32_t> flags_after;
    std::vector<uint32_t> usable_after;
    run([&](uint8_t* rdram, dideve_context* ctx) {
        auto note = [&](uint32_t result) {
            results.push_back(result);
            flags_after.push_back(flags(rdram));
            usable_after.push_back(usable(rdram));
        };
        // A blank pak has no valid ID (10): the probe counts it usable, the
        // initialisation does not; a repair leaves it to a new initialisation.
        note(request(rdram, ctx, func_80003490, {0}));
        note(request(rdram, ctx, func_80003394, {0}));
        note(request(rdram, ctx, func_8000358C, {0}));
        note(request(rdram, ctx, func_80003394, {0}));
        note(request(rdram, ctx, func_8000358C, {0}));
        // Without a rumble pak the rumble probe probes the port again; with
        // one it answers 1.
        byte(rdram, boot::port_flags) = 0;
        note(request(rdram, ctx, func_80003234, {0}));
        fakes().rumble_paks[0] = true;
        note(request(rdram, ctx, func_80003234, {0}));
        note(request(rdram, ctx, func_80003490, {0}));
        fakes().rumble_paks[0] = false;
        // Nothing in the slot, then the pak gone from it.
        pak_in_slot = false;
        note(request(rdram, ctx, func_80003490, {0}));
        pak_in_slot = true;
        memory_pak::remove_image();
        note(request(rdram, ctx, func_80003490, {0}));
        note(request(rdram, ctx, func_80003394, {0}));
    });
    EXPECT_EQ(results, (std::vector<uint32_t>{1, no_valid_id, ok, ok, ok, 0, 1, 0, 0, 0, no_pak}));
    EXPECT_EQ(flags_after, (std::vector<uint32_t>{3, 3, 3, 3, 3, 3, 3, 5, 1, 1, 1}));
    EXPECT_EQ(usable_after, (std::vector<uint32_t>{0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    // Every request held the dispatcher and let it go again.
    const std::string dispatcher = std::to_string(boot::dispatcher_thread_record);
    EXPECT_EQ(std::ranges::count(fakes().calls, "stop " + dispatcher), 11);
    EXPECT_EQ(std::ranges::count(fakes().calls, "start " + dispatcher), 11);
    EXPECT_NE(std::ranges::find(fakes().calls, "priority 127"), fakes().calls.end()) << "raised for port 0";
}

TEST_F(PakRequests, FilesAreCreatedFoundReadWrittenListedAndDeletedInWholePages) {
    memory_pak::insert_image(PakImage::formatted().bytes());
    std::vector<uint8_t> first(512);
    std::vector<uint8_t> second(512);
    for (size_t i = 0; i < first.size(); ++i) {
        first[i] = static_cast<uint8_t>(i * 7 + 3);
        second[i] = static_cast<uint8_t>(i * 5 + 1);
    }
    console.ram().write_bytes(source, first);
    console.ram().write_bytes(destination, std::vector<uint8_t>(600, 0xEE));
    std::vector<uint32_t> results;
    std::vector<uint32_t> files_in_use;
    uint32_t found = 0;
    std::string listed;
    uint32_t listed_size = 0;
    uint32_t listed_file = 0;
    std::vector<uint8_t> read_back;
    std::vector<uint8_t> rewritten;
    run([&](uint8_t* rdram, dideve_context* ctx) {
        results.push_back(request(rdram, ctx, func_80003394, {0}));
        results.push_back(request(rdram, ctx, func_80003688, {descriptor, 0, source}));
        results.push_back(request(rdram, ctx, func_80003BE0, {descriptor, 0, out}));
        found = word(rdram, out);
        results.push_back(request(rdram, ctx, func_800039A0, {descriptor, 0, destination}));
        read_back = console.ram().read_bytes(destination, 260);
        console.ram().write_bytes(source, second);
        results.push_back(request(rdram, ctx, func_80003894, {descriptor, 0, source}));
        results.push_back(request(rdram, ctx, func_800039A0, {descriptor, 0, destination}));
        rewritten = console.ram().read_bytes(destination, 257);
        results.push_back(request(rdram, ctx, func_80003AB4, {0, out}));
        files_in_use.push_back(word(rdram, boot::pak_files_in_use));
        const uint32_t entry = word(rdram, out) + 52 * found;
        listed = console.ram().read_string(entry + 22);
        listed_size = word(rdram, entry + 0x30);
        listed_file = word(rdram, entry + 0x2C);
        results.push_back(request(rdram, ctx, func_80003794, {0, found}));
        results.push_back(request(rdram, ctx, func_80003AB4, {0, out}));
        files_in_use.push_back(word(rdram, boot::pak_files_in_use));
    });
    EXPECT_EQ(results, (std::vector<uint32_t>{ok, ok, ok, ok, ok, ok, ok, ok, ok}));
    EXPECT_EQ(found, 0u);
    // The read delivers exactly the descriptor's 257 bytes.
    EXPECT_EQ(std::vector<uint8_t>(read_back.begin(), read_back.begin() + 257),
              std::vector<uint8_t>(first.begin(), first.begin() + 257));
    EXPECT_EQ(read_back[257], 0xEE);
    EXPECT_EQ(rewritten, std::vector<uint8_t>(second.begin(), second.begin() + 257));
    EXPECT_EQ(listed, "SAVE.A");
    EXPECT_EQ(listed_size, 512u) << "two pages";
    EXPECT_EQ(listed_file, found);
    EXPECT_EQ(files_in_use, (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(word(rdram(), boot::pak_free_bytes), 123u * 256) << "all space back";
    EXPECT_EQ(console.ram().read_bytes(boot::pak_directory, 52), std::vector<uint8_t>(52, 0)) << "no entry left";
    // The scan asks for the state of all 16 file numbers; the unused ones
    // answer 5, which ends the usable state.
    EXPECT_EQ(usable(rdram()), 0u);
}

struct SizeCase {
    uint32_t size;
    uint32_t pages;
};

class TransferSize : public PakRequests, public testing::WithParamInterface<SizeCase> {};

// Allocations and transfers use the size rounded up to whole pages.
TEST_P(TransferSize, FilesTakeWholePages) {
    memory_pak::insert_image(PakImage::formatted().bytes());
    set_descriptor(GetParam().size);
    uint32_t free_bytes = 0;
    run([&](uint8_t* rdram, dideve_context* ctx) {
        request(rdram, ctx, func_80003394, {0});
        EXPECT_EQ(request(rdram, ctx, func_80003688, {descriptor, 0, source}), ok);
        EXPECT_EQ(request(rdram, ctx, func_80003AB4, {0, out}), ok);
        free_bytes = word(rdram, boot::pak_free_bytes);
    });
    EXPECT_EQ(free_bytes, (123u - GetParam().pages) * 256);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransferSize, testing::Values(SizeCase{1, 1}, SizeCase{256, 1}, SizeCase{257, 2}),
                         [](const auto& info) { return std::to_string(info.param.size); });

TEST_F(PakRequests, FailuresComeBackAsTheLibrarysCodesAndMostEndTheUsableState) {
    memory_pak::insert_image(PakImage::formatted().bytes());
    console.ram().write_bytes(destination, std::vector<uint8_t>(600, 0xEE));
    std::vector<std::vector<uint32_t>> seen; // result, usable byte, the out word
    std::vector<uint8_t> read_back;
    run([&](uint8_t* rdram, dideve_context* ctx) {
        auto note = [&](uint32_t result) { seen.push_back({result, usable(rdram), word(rdram, out)}); };
        word(rdram, out) = 7;
        request(rdram, ctx, func_80003394, {0});
        // A file that is not there: the search clears the usable byte and
        // gives -1; a read of it delivers zeros.
        note(request(rdram, ctx, func_80003BE0, {descriptor, 0, out}));
        request(rdram, ctx, func_80003394, {0});
        note(request(rdram, ctx, func_800039A0, {descriptor, 0, destination}));
        read_back = console.ram().read_bytes(destination, 258);
        // Created twice: the library's "exists" keeps the pak usable, as does
        // a pak without room.
        request(rdram, ctx, func_80003394, {0});
        note(request(rdram, ctx, func_80003688, {descriptor, 0, source}));
        note(request(rdram, ctx, func_80003688, {descriptor, 0, source}));
        set_descriptor(124 * 256);
        word(rdram, descriptor + 4) = game_code + 1;
        note(request(rdram, ctx, func_80003688, {descriptor, 0, source}));
        // A pak record that is not initialised refuses the scan, and the
        // state of the file to delete.
        word(rdram, boot::pak_records) = 0;
        note(request(rdram, ctx, func_80003AB4, {0, out}));
        note(request(rdram, ctx, func_80003794, {0, 0}));
        // A request whose operation is unknown is dropped without a reply;
        // the thread goes on with the next one.
        word(rdram, stray_request) = 4;
        word(rdram, stray_request + 4) = 11;
        word(rdram, stray_request + 8) = 0;
        osSendMesg(rdram, static_cast<int32_t>(boot::port_request_queues), stray_request, OS_MESG_BLOCK);
        note(request(rdram, ctx, func_80003394, {0}));
    });
    std::vector<uint8_t> zeros(258, 0);
    zeros[257] = 0xEE;
    EXPECT_EQ(read_back, zeros) << "zeros of the descriptor's size";
    const uint32_t none = 0xFFFFFFFF;
    EXPECT_EQ(seen, (std::vector<std::vector<uint32_t>>{{invalid, 0, none},
                                                        {invalid, 0, none},
                                                        {ok, 1, none},
                                                        {exists, 1, none},
                                                        {no_space, 1, none},
                                                        {invalid, 1, 0},
                                                        {invalid, 0, 0},
                                                        {ok, 1, 0}}));
    EXPECT_EQ(word(rdram(), stray_request + 0x28), 0u) << "no result for an unknown operation";
}

// A save state taken once the controller thread has sent its reply but
// before it got the processor back: the thread resumes past its send, so
// the next request waits for its own reply and gets its own result.
TEST_F(PakRequests, AControllerThreadResumedAfterItsReplyDoesNotSendItAgain) {
    memory_pak::insert_image(PakImage().bytes());
    console.set_thread_start(quarn_thread_created);
    // The requester takes the reply in and lowers its priority again (to 50)
    // while the controller thread still stands in its send: that is when
    // the save state is made and the controller thread resumed from it.
    bool resumed = false;
    fakes().on_priority = [&resumed](uint8_t* rdram, dideve_context* ctx) {
        if (resumed || static_cast<uint32_t>(ctx->r5) != 50)
            return;
        resumed = true;
        boot_test::resume_console_thread(
            rdram, {static_cast<int32_t>(boot::controller_thread_record), 8, 0x80000490, boot::pad_records, 5});
    };
    std::vector<uint32_t> results;
    run([&](uint8_t* rdram, dideve_context* ctx) {
        // A blank pak: the probe answers 1, the initialisation finds no valid
        // ID (10).
        results.push_back(request(rdram, ctx, func_80003490, {0}));
        results.push_back(request(rdram, ctx, func_80003394, {0}));
    });
    fakes().on_priority = nullptr;
    EXPECT_TRUE(resumed);
    EXPECT_EQ(results, (std::vector<uint32_t>{1, no_valid_id}));
}

} // namespace
