// The process manager headless on the console threads: the real dispatcher
// (thread 7) receives retrace and frame-done messages, walks the process
// list and starts each process whose sleep has run down; the processes are
// test actors that note their turns.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "process_actors.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::half;
using dideve::memory::word;
namespace process = main_segment::process;

using Events = std::vector<std::string>;

class ProcessManager : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        prepare_actors(console);
    }

    uint8_t* rdram() { return console.rdram(); }

    std::vector<uint32_t> ids() {
        std::vector<uint32_t> list;
        for (uint32_t record : process_records(rdram()))
            list.push_back(word(rdram(), record + process::id));
        return list;
    }

    MainConsole console{{actor, note_kill}};
};

uint32_t find(uint8_t* rdram, dideve_context* ctx, uint32_t id) {
    return call_game(rdram, ctx, func_80274DD4, {id, 0xFFFFFFFF});
}

TEST_F(ProcessManager, CreationFormsPlaceNewProcessesAndTheWalkRunsThemInListOrder) {
    behaviours()['P'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t) {
        if (journal().frame == 1) {
            create_actor(rdram, ctx, func_802740D4, 'Q', 2);
            create_actor(rdram, ctx, func_80274160, 'R', 3);
            create_actor(rdram, ctx, func_80274118, 'S', 4, long_actor_name);
        }
        return 1u;
    };
    console.run([](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'P', 1);
        scheduler.retraces(2);
    });
    // R goes in right after its creator and runs in the same frame; Q and S
    // go in at the head and run from the next frame on.
    EXPECT_EQ(journal().events, (Events{"1 P", "1 R", "2 S", "2 Q", "2 P", "2 R"}));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{4, 2, 1, 3}));

    const std::vector<uint32_t> records = process_records(rdram());
    for (size_t i = 0; i < records.size(); ++i) {
        const uint32_t record = records[i];
        const uint32_t stack = word(rdram(), record + process::stack);
        const uint32_t expected_top = word(rdram(), record + process::id) == 4 ? 0x3F8 : 0x7F8;
        EXPECT_EQ(word(rdram(), record + process::stack_top) - stack, expected_top);
        EXPECT_EQ(word(rdram(), stack), static_cast<uint32_t>("SQPR"[i]))
            << "the argument block is the stack block's first four words";
        EXPECT_EQ(word(rdram(), record + process::entry), actor_addresses().actor);
        EXPECT_EQ(word(rdram(), record + process::priority), 0u);
    }
    EXPECT_EQ(console.ram().read_string(records[1] + process::name), "ACTOR");
    // Seven characters of a longer name, the eighth byte as the fresh
    // record's default name left it.
    EXPECT_EQ(console.ram().read_bytes(records[0] + process::name, 8),
              (std::vector<uint8_t>{'L', 'O', 'N', 'G', 'N', 'A', 'M', 'y'}));
}

struct SleepCase {
    const char* name;
    uint32_t ticks_per_frame;
    uint32_t sleep;
    Events runs;
};

class SleepArithmetic : public ProcessManager, public testing::WithParamInterface<SleepCase> {};

TEST_P(SleepArithmetic, AProcessWakesInTheFrameInWhichFewerThanOneFramesTicksRemain) {
    const SleepCase& test = GetParam();
    word(rdram(), boot::ticks_per_frame) = test.ticks_per_frame;
    behaviours()['P'] = [&](uint8_t*, dideve_context*, uint32_t) { return test.sleep; };
    console.run([](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'P', 1);
        scheduler.retraces(7);
    });
    EXPECT_EQ(journal().events, test.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SleepArithmetic,
    testing::Values(SleepCase{"one_tick_frames_sleep_1", 1, 1, {"1 P", "2 P", "3 P", "4 P", "5 P", "6 P", "7 P"}},
                    SleepCase{"one_tick_frames_sleep_3", 1, 3, {"1 P", "4 P", "7 P"}},
                    SleepCase{"two_tick_frames_sleep_1", 2, 1, {"1 P", "2 P", "3 P", "4 P", "5 P", "6 P", "7 P"}},
                    SleepCase{"two_tick_frames_sleep_3", 2, 3, {"1 P", "2 P", "3 P", "4 P", "5 P", "6 P", "7 P"}},
                    SleepCase{"two_tick_frames_sleep_4", 2, 4, {"1 P", "3 P", "5 P", "7 P"}},
                    SleepCase{"two_tick_frames_sleep_6", 2, 6, {"1 P", "4 P", "7 P"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProcessManager, SuspendedProcessIsSkippedUntilResumedAndThenSleepsOutItsTicks) {
    behaviours()['A'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t) {
        if (journal().frame == 1) {
            call_game(rdram, ctx, func_80274CB0, {});
            note("A back");
        }
        return 1u;
    };
    behaviours()['B'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t) {
        const uint32_t a = find(rdram, ctx, 'A');
        if (journal().frame == 3)
            call_game(rdram, ctx, func_80274D68, {a});
        if (journal().frame == 5)
            call_game(rdram, ctx, func_80275398, {'A', 0xFFFFFFFF});
        if (journal().frame == 7)
            call_game(rdram, ctx, func_80274DA4, {});
        return 1u;
    };
    console.run([](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'A', 'A');
        create_actor(scheduler, func_802740D4, 'B', 'B');
        scheduler.retraces(7);
    });
    EXPECT_EQ(journal().events,
              (Events{"1 B", "1 A", "2 B", "3 B", "3 A back", "4 B", "4 A", "5 B", "6 B", "7 B", "7 A"}));
}

TEST_F(ProcessManager, ProcessParkedWithZeroRunsOnlyWhenAnotherWritesItsCounter) {
    behaviours()['P'] = [](uint8_t*, dideve_context*, uint32_t) { return 0u; };
    behaviours()['Q'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t) {
        if (journal().frame == 4)
            half(rdram, find(rdram, ctx, 'P') + process::sleep) = 2;
        return 1u;
    };
    console.run([](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'P', 'P');
        create_actor(scheduler, func_802740D4, 'Q', 'Q');
        scheduler.retraces(5);
    });
    EXPECT_EQ(journal().events, (Events{"1 Q", "1 P", "2 Q", "3 Q", "4 Q", "5 Q", "5 P"}));
}

TEST_F(ProcessManager, KillBySelectionSparesTheCallerAndProtectedIdsAndCallsTheKillCallbacks) {
    behaviours()['K'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t) {
        if (journal().frame == 1)
            call_game(rdram, ctx, func_80275058, {604, 0xFFFFFFFF});
        if (journal().frame == 2)
            call_game(rdram, ctx, func_80275058, {0, 0});
        return 1u;
    };
    uint32_t last_killed = 0;
    console.run([&](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'd', 0x819F);
        last_killed = create_actor(scheduler, func_802740D4, 'c', 605);
        create_actor(scheduler, func_802740D4, 'b', 604);
        const uint32_t a = create_actor(scheduler, func_802740D4, 'a', 604);
        word(scheduler.rdram(), a + process::on_kill) = actor_addresses().note_kill;
        create_actor(scheduler, func_802740D4, 'K', 0x700);
        scheduler.retraces(3);
        // Batch mode pools killed records; the last one killed is reused
        // first.
        EXPECT_EQ(create_actor(scheduler, func_802740D4, 'e', 1), last_killed);
    });
    EXPECT_EQ(journal().events, (Events{"1 K", "1 killed 2", "1 c", "1 d", "2 K", "2 d", "3 K", "3 d"}));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{1, 0x700, 0x819F}));
}

TEST_F(ProcessManager, SilentKillBySelectionTakesTheCallerTooAndStopsIt) {
    behaviours()['K'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t) {
        if (journal().frame == 2) {
            call_game(rdram, ctx, func_802749A4, {0x700, 0xFFFF});
            note("K survived its own kill");
        }
        return 1u;
    };
    console.run([](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'L', 0x701);
        const uint32_t twin = create_actor(scheduler, func_802740D4, 'T', 0x700);
        word(scheduler.rdram(), twin + process::on_kill) = actor_addresses().note_kill;
        create_actor(scheduler, func_802740D4, 'K', 0x700);
        scheduler.retraces(3);
    });
    EXPECT_EQ(journal().events, (Events{"1 K", "1 T", "1 L", "2 K", "2 L", "3 L"}));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{0x701}));
}

TEST_F(ProcessManager, PriorityChangeReordersTheWalkFromTheNextFrame) {
    behaviours()['3'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t record) {
        if (journal().frame == 1)
            call_game(rdram, ctx, func_802754A0, {record, 5});
        return 1u;
    };
    console.run([](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, '1', 1);
        create_actor(scheduler, func_802740D4, '2', 2);
        create_actor(scheduler, func_802740D4, '3', 3);
        scheduler.retraces(2);
    });
    // The sort is not stable: the two of priority 0 may change places.
    const Events& events = journal().events;
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(Events(events.begin(), events.begin() + 3), (Events{"1 3", "1 2", "1 1"}));
    EXPECT_TRUE(std::is_permutation(events.begin() + 3, events.begin() + 5, Events{"2 1", "2 2"}.begin()));
    EXPECT_EQ(events[5], "2 3");
    EXPECT_EQ(word(rdram(), main_segment::process_resort), 0u);
}

TEST_F(ProcessManager, ProcessThatExitsIsReapedRightAfterItsTurn) {
    behaviours()['E'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t) {
        if (journal().frame == 2)
            call_game(rdram, ctx, func_80273D04, {});
        return 1u;
    };
    uint32_t exited = 0;
    console.run([&](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'G', 'G');
        exited = create_actor(scheduler, func_802740D4, 'E', 'E');
        word(scheduler.rdram(), exited + process::on_kill) = actor_addresses().note_kill;
        create_actor(scheduler, func_802740D4, 'F', 'F');
        scheduler.retrace();
        scheduler.retrace();
        EXPECT_EQ(process_records(scheduler.rdram()).size(), 2u) << "removed in the walk of its last turn";
        scheduler.retrace();
    });
    EXPECT_EQ(journal().events, (Events{"1 F", "1 E", "1 G", "2 F", "2 E", "2 killed 0", "2 G", "3 F", "3 G"}));
    EXPECT_EQ(word(rdram(), main_segment::process_free_list), exited);
}

TEST_F(ProcessManager, ProcessWaitingOnAQueueIsReportedOnceAFrameAndTheWalkGoesOn) {
    constexpr uint32_t queue = 0x806F0200;
    constexpr uint32_t ring = 0x806F0220;
    osCreateMesgQueue(rdram(), static_cast<int32_t>(queue), static_cast<int32_t>(ring), 1);
    behaviours()['W'] = [](uint8_t* rdram, dideve_context*, uint32_t) {
        constexpr uint32_t slot = 0x806F0240;
        osRecvMesg(rdram, static_cast<int32_t>(queue), static_cast<int32_t>(slot), OS_MESG_BLOCK);
        note("W got a message");
        return 1u;
    };
    uint32_t waiter = 0;
    console.run([&](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'X', 'X');
        waiter = create_actor(scheduler, func_802740D4, 'W', 'W');
        scheduler.retraces(2);
    });
    EXPECT_EQ(journal().events, (Events{"1 W", "1 X", "2 X"}));
    std::vector<boot_test::Print> runaway;
    for (const boot_test::Print& print : boot_test::fakes().prints) {
        if (print.format == main_segment::runaway_format)
            runaway.push_back(print);
    }
    ASSERT_EQ(runaway.size(), 2u);
    EXPECT_EQ(runaway[0].argument, waiter + process::name);
    EXPECT_EQ(runaway[0].slots.at(1), static_cast<uint32_t>('W'));
    EXPECT_EQ(runaway[0].slots.at(2), word(rdram(), waiter + process::thread_saved_pc));
}

struct SelfKillCase {
    const char* name;
    uint32_t alloc_mode;
};

class SelfKill : public ProcessManager, public testing::WithParamInterface<SelfKillCase> {};

// A process that kills its own record stops there: nothing runs on a record
// that went back to the pool or the heap, and a creation that reuses it
// starts a fresh thread.
TEST_P(SelfKill, ProcessThatKillsItsOwnRecordStopsAndItsRecordServesTheNextCreation) {
    word(rdram(), main_segment::process_alloc_mode) = GetParam().alloc_mode;
    behaviours()['S'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t record) {
        call_game(rdram, ctx, process_kill, {record, 7});
        note("S went on");
        return 1u;
    };
    behaviours()['T'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t) {
        if (journal().frame == 2)
            create_actor(rdram, ctx, func_80274160, 'U', 'U');
        return 1u;
    };
    console.run([](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'T', 'T');
        const uint32_t self_killer = create_actor(scheduler, func_802740D4, 'S', 'S');
        word(scheduler.rdram(), self_killer + process::on_kill) = actor_addresses().note_kill;
        scheduler.retraces(3);
    });
    EXPECT_EQ(journal().events, (Events{"1 S", "1 killed 7", "1 T", "2 T", "2 U", "3 T", "3 U"}));
    EXPECT_EQ(ids(), (std::vector<uint32_t>{'T', 'U'}));
}

// Whether a block of the main heap is given out: its header (32 bytes before
// the block) is on the heap record's list of allocated blocks (word +0x08,
// linked through each header's word +0x08).
bool allocated(uint8_t* rdram, uint32_t block) {
    constexpr uint32_t allocated_head = 0x08;
    constexpr uint32_t header_next = 0x08;
    constexpr uint32_t header_size = 0x20;
    for (uint32_t header = word(rdram, word(rdram, boot::main_heap) + allocated_head); header != 0;
         header = word(rdram, header + header_next)) {
        if (header + header_size == block)
            return true;
    }
    return false;
}

// A record fresh from the heap lies where earlier records or blocks lay: a
// stack word left there names a block given back and perhaps given out
// again since. The heap's free blocks hold such a stale word throughout,
// naming a block another owner holds: the first creation takes no block
// from its owner.
TEST_F(ProcessManager, AFreshRecordTakesNoStackBlockItNeverHad) {
    constexpr uint32_t free_head = 0x04;
    constexpr uint32_t header_next = 0x08;
    constexpr uint32_t header_size_word = 0x10;
    constexpr uint32_t header_size = 0x20;
    uint32_t other = 0;
    console.run([&](Scheduler& scheduler) {
        uint8_t* rdram = scheduler.rdram();
        other = scheduler.call(malloc_dideve, {0x100});
        for (uint32_t block = word(rdram, word(rdram, boot::main_heap) + free_head); block != 0;
             block = word(rdram, block + header_next)) {
            const uint32_t end = block + header_size + word(rdram, block + header_size_word);
            for (uint32_t at = block + header_size; at < end; at += 4)
                word(rdram, at) = other;
        }
        create_actor(scheduler, func_802740D4, 'P', 1);
        scheduler.retraces(1);
    });
    EXPECT_EQ(journal().events, (Events{"1 P"}));
    EXPECT_TRUE(allocated(rdram(), other)) << "the block's owner still holds it";
}

// In one-at-a-time mode a process that kills its own record still runs on
// that record's stack block until its thread has ended: record and block go
// back to the heap after that, not before.
TEST_F(ProcessManager, OneAtATimeARecordKilledByItsOwnProcessIsFreedAfterItsThreadEnded) {
    word(rdram(), main_segment::process_alloc_mode) = 1;
    behaviours()['S'] = [](uint8_t* rdram, dideve_context* ctx, uint32_t record) {
        call_game(rdram, ctx, process_kill, {record, 7});
        note("S went on");
        return 1u;
    };
    uint32_t record = 0;
    uint32_t stack = 0;
    bool held_while_it_ran = false;
    boot_test::fakes().on_destroy = [&](uint8_t* rdram, uint32_t thread) {
        if (thread == 0 && record != 0)
            held_while_it_ran = allocated(rdram, record) && allocated(rdram, stack);
    };
    console.run([&](Scheduler& scheduler) {
        record = create_actor(scheduler, func_802740D4, 'S', 'S');
        stack = word(scheduler.rdram(), record + process::stack);
        scheduler.retraces(2);
    });
    boot_test::fakes().on_destroy = nullptr;
    EXPECT_EQ(journal().events, (Events{"1 S"}));
    EXPECT_TRUE(held_while_it_ran) << "record and stack block still given out when its thread ended";
    EXPECT_FALSE(allocated(rdram(), record));
    EXPECT_FALSE(allocated(rdram(), stack));
    EXPECT_TRUE(ids().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SelfKill,
                         testing::Values(SelfKillCase{"batch_records", 0}, SelfKillCase{"one_record_at_a_time", 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ProcessManager, NonFrameMessagesAndTooFewRetracesRunNoLogicFrameButStillTheProductHooks) {
    word(rdram(), main_segment::retraces_per_frame) = 2;
    console.run([](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'P', 'P');
        scheduler.retrace();
        half(scheduler.rdram(), 0x806F0030) = 3;
        scheduler.send(0x806F0030);
        scheduler.retrace();
        scheduler.retrace();
        scheduler.retrace();
    });
    EXPECT_EQ(journal().events, (Events{"2 P", "4 P"}));
    // One pass before the first message, then one after each.
    EXPECT_EQ(engine_test::engine().passes, 6u);
}

// Display on: a finished logic frame's picture is built at the next pass and
// handed to the scheduler; with two frames in flight the next logic frame
// waits until a frame-done message lets the picture be built. The image
// cache collects once per displayed frame, so an image nobody uses goes at
// the second collection after its release.
TEST_F(ProcessManager, WithTheDisplayOnLogicFramesWaitForTheirPicturesAndImagesGoOneDisplayedFrameLate) {
    word(rdram(), main_segment::display_enabled) = 1;
    console.start_image_files({{6, {.format = 24, .width = 8, .height = 8}}});
    const uint32_t image = console.call_on_console_thread(func_80275BCC, {0x0A000007, 0, 0, 1});
    ASSERT_NE(image, 0u);
    console.call(func_80275F34, {image});
    // The image's block in the arena: the first allocated one.
    const auto image_block = [](uint8_t* memory) { return word(memory, word(memory, boot::arena_a_heap) + 0x08); };
    console.run([&](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'P', 'P');
        scheduler.retraces(4);
        EXPECT_NE(image_block(scheduler.rdram()), 0u);
        scheduler.frame_done();
    });
    EXPECT_EQ(journal().events, (Events{"1 P", "2 P", "3 P", "4 P"}));
    // The two frame records take turns.
    EXPECT_EQ(boot_test::queued_messages(rdram(), submitted_frames_queue),
              (std::vector<uint32_t>{boot::frame_records, boot::frame_records + boot::frame_record_bytes,
                                     boot::frame_records}));
    EXPECT_EQ(image_block(rdram()), 0u) << "the image's block went back to the arena";
    EXPECT_EQ(word(rdram(), main_segment::frame_step), 2u);
}

TEST_F(ProcessManager, WithTheDisplayOffNoFrameIsBuiltAndSwapsStopOnceNothingIsInFlight) {
    word(rdram(), boot::swaps_enabled) = 1;
    word(rdram(), boot::frames_in_flight) = 1;
    console.run([](Scheduler& scheduler) {
        create_actor(scheduler, func_802740D4, 'P', 'P');
        scheduler.retrace();
        EXPECT_EQ(word(scheduler.rdram(), boot::swaps_enabled), 1u);
        scheduler.frame_done();
        scheduler.retrace();
    });
    EXPECT_EQ(word(rdram(), boot::swaps_enabled), 0u);
    EXPECT_TRUE(boot_test::queued_messages(rdram(), submitted_frames_queue).empty());
    // The frame-done message finds no retrace pending: no logic frame.
    EXPECT_EQ(journal().events, (Events{"1 P", "2 P"}));
}

} // namespace
