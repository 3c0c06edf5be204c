// The monitor's status block and dumps on the schedule of a clock the test
// moves, read from crafted console RAM.
#include "../dev_tools.hpp"
#include "../test_files.hpp"

#include <quarn/dev_monitor.hpp>

#include <boot/names.hpp>
#include <dideve/config_path.hpp>
#include <divederirid/threads.hpp>
#include <main_segment/names.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using quarn::Monitor;
using quarn::MonitorSettings;

namespace {

// Kept clear of the heaps, processes and queues that write_game_state() lays out from 0x80100000
// on.
constexpr uint32_t graphics_task = dideve::memory::console_base + 0x150000;
// The thread the test registers with the monitor.
constexpr uint32_t lone_thread = dideve::memory::console_base + 0x140100;

// The monitor writes to a file in the test's folder and reads structures that the test places in
// console RAM by hand, so its output can be compared word for word.
class MonitorTest : public testing::Test {
protected:
    // The dumps go below the config path, which is global to the process, so it points at the
    // test's folder for the length of a test.
    void SetUp() override {
        saved_config_path = dideve::get_config_path();
        dideve::register_config_path(folder);
        out_path = folder / "monitor.txt";
        out = std::fopen(out_path.c_str(), "w");
    }
    void TearDown() override {
        std::fclose(out);
        dideve::register_config_path(saved_config_path);
    }

    // Wraps the thread starter to count how many threads the monitor asks for. A second call
    // replaces the monitor, and references to the first are then no longer valid.
    Monitor& make(const MonitorSettings& settings) {
        made = std::make_unique<Monitor>(
            settings, clock,
            [this](std::function<void()> work) {
                started++;
                threads.starter()(std::move(work));
            },
            out);
        return *made;
    }
    // Opens the file by name while out still has it open, so it sees only what the monitor has
    // already flushed.
    std::string output() { return quarn_test::read_text(out_path); }

    // Fills in the parts of the console's task record that the monitor reports: the type, the
    // microcode address at 0x10, and the display list's address at 0x30 and its size at 0x34. Type
    // 1 is a graphics task and type 2 an audio task.
    void write_task(uint32_t type, uint32_t size) {
        ram.write_word(graphics_task, type);
        ram.write_word(graphics_task + 0x10, 0x80200000);
        ram.write_word(graphics_task + 0x30, 0x80210000);
        ram.write_word(graphics_task + 0x34, size);
    }

    // The reported state depends on more than the state field. A queue gives WAITING; with state 0
    // and no queue, an all-zero context gives RUNNING and a context with bytes in it STOPPED.
    void write_thread(uint32_t address, int32_t id, int32_t priority, bool started_thread, uint32_t queue) {
        OSThread_t* record = divederirid::thread_record(ram.rdram(), static_cast<int32_t>(address));
        record->id = id;
        record->priority = priority;
        record->state = started_thread ? 1 : 0;
        record->queue = static_cast<int32_t>(queue);
        std::memset(record->context, started_thread || queue != 0 ? 0x5A : 0, sizeof(record->context));
    }

    // Two heaps, the synthesizer and two processes, as the game lays them out.
    void write_game_state() {
        // A heap's word at +4 starts its free list and the one at +8 its used list. A block has
        // its successor at +8 and its size at +0x10.
        ram.write_word(boot::main_heap, 0x80100000);
        ram.write_word(0x80100004, 0x80100100);
        ram.write_word(0x80100008, 0x80100300);
        ram.write_word(0x80100108, 0x80100200);
        ram.write_word(0x80100110, 0x2000);
        ram.write_word(0x80100210, 0x100);
        ram.write_word(0x80100308, 0x80100400);
        ram.write_word(0x80100310, 0x40);
        ram.write_word(0x80100410, 0x80);
        // This heap is null, and the sound arena's address below lies beyond the 8 MB of console
        // RAM. Neither gets a line in the status block.
        ram.write_word(boot::arena_a_heap, 0);
        ram.write_word(boot::arena_b_heap, 0x80110000);
        ram.write_word(0x80110004, 0x80110100);
        ram.write_word(0x80110008, 0x80110200);
        ram.write_word(0x80110110, 0x800);
        // Written from the size field on: 0x30 bytes and the two tag words that the listing shows.
        // The next write supplies the first four words of the block's data.
        ram.write_words(0x80110210, std::vector<uint32_t>{0x30, 0xAAAA0001, 0xAAAA0002});
        ram.write_words(0x80110220, std::vector<uint32_t>{1, 2, 3, 4});
        ram.write_word(boot::sound_arena_heap, 0x90000000);

        ram.write_word(boot::synth_driver_word, 0x80120000);
        ram.write_word(0x80120000, 0x80120040);
        ram.write_word(0x8012001C, 7);
        ram.write_word(0x80120020, static_cast<uint32_t>(-3));
        // The sizes are printed as signed numbers, so 0xFFFFFFFF comes out as -1.
        ram.write_words(boot::frame_nominal, std::vector<uint32_t>{736, 744, 0xFFFFFFFF, 0});

        // Two linked processes, the second of them also the current one, which the listing marks
        // with a star.
        ram.write_word(main_segment::process_list, 0x80130000);
        ram.write_word(main_segment::process_current, 0x80130200);
        ram.write_word(0x80130000, 0x80130200);
        ram.write_half(0x8013000C, 3);
        ram.write_word(0x80130018, 0x65);
        ram.write_string(0x8013001C, "main");
        ram.write_word(0x8013002C, 10);
        write_thread(0x80130030, 7, 10, false, 0);
        ram.write_word(0x80130200, 0);
        // The sleep count is a signed half word, so 0xFFFF is shown as -1.
        ram.write_half(0x8013020C, 0xFFFF);
        ram.write_word(0x80130218, 0x1234);
        // The byte 1 ends the name, as it cannot be printed: the listing shows kick and leaves out
        // the x after it.
        ram.write_bytes(0x8013021C, std::vector<uint8_t>{'k', 'i', 'c', 'k', 1, 'x', 0});
        ram.write_word(0x8013022C, 5);
        write_thread(0x80130230, 12, 5, true, 0x80140000);
        // The queue's count of waiting messages and its capacity, shown as msgs 1/8 beside the
        // thread that waits on it.
        ram.write_word(0x80140008, 1);
        ram.write_word(0x80140010, 8);

        write_thread(lone_thread, 3, 20, false, 0);
        // Eight bytes of the context are enough to turn this thread from RUNNING to STOPPED.
        std::memset(divederirid::thread_record(ram.rdram(), static_cast<int32_t>(lone_thread))->context, 0x5A, 8);
    }

    quarn_test::TestFolder test_folder{"monitor"};
    const fs::path folder = test_folder.path();
    fs::path saved_config_path;
    fs::path out_path;
    std::FILE* out = nullptr;
    quarn_test::ManualClock clock;
    // Outlives the threads, which end first.
    std::unique_ptr<Monitor> made;
    quarn_test::ToolThreads threads{clock};
    std::atomic<int> started{0};
    velmor_test::ConsoleRam ram;
};

TEST(MonitorSettings, FromTheEnvironmentsValues) {
    struct Case {
        const char* monitor;
        const char* dump_at;
        const char* threads;
        bool monitoring;
        double interval;
        std::vector<double> dumps;
        bool describe_threads;
    };
    // Zero, a negative number and a word all fall back to an interval of 2 s. With dump times
    // alone the interval is 1e9 s, over thirty years, so no status block is due in practice.
    // Asking for thread descriptions does not turn monitoring on by itself.
    const Case cases[] = {
        {"0", nullptr, nullptr, true, 2, {}, false},           {"-3", nullptr, "1", true, 2, {}, true},
        {"0.5", nullptr, nullptr, true, 0.5, {}, false},       {"soon", nullptr, nullptr, true, 2, {}, false},
        {nullptr, "5,10", nullptr, true, 1e9, {5, 10}, false}, {"3", "1.5", nullptr, true, 3, {1.5}, false},
        {nullptr, nullptr, "1", false, 1e9, {}, false},
    };
    for (const Case& c : cases) {
        const MonitorSettings settings = MonitorSettings::from_values(c.monitor, c.dump_at, c.threads);
        EXPECT_EQ(settings.monitoring, c.monitoring);
        EXPECT_EQ(settings.interval_seconds, c.interval);
        EXPECT_EQ(settings.dump_times, c.dumps);
        EXPECT_EQ(settings.describe_threads, c.describe_threads);
    }
    testing::internal::CaptureStderr();
    // A bad entry is reported by its place in the list, counted from 1, and the entries after it
    // still count.
    EXPECT_EQ(MonitorSettings::from_values(nullptr, "5,later,10", nullptr).dump_times, (std::vector<double>{5, 10}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[mon] QUARN_DUMP_RDRAM_AT entry 2 ('later') is not a number of seconds\n");
}

TEST_F(MonitorTest, StatusBlockEveryIntervalWithThreadsHeapsSynthesizerAndProcesses) {
    write_game_state();
    // The value 0 stands for the default interval, so the first block is due at 2 s.
    Monitor& monitor = make(MonitorSettings::from_values("0", nullptr, "1"));
    const auto registered = divederirid::thread_record(ram.rdram(), static_cast<int32_t>(lone_thread));
    // Registered once before console RAM is known and twice after; the block must still name the
    // thread once.
    monitor.register_thread(registered);
    // The values 8 and -1 lie outside the table of counters and must leave no trace in the block.
    // Counters still at zero are left out of its first line.
    for (int32_t counter : {0, 0, 0, 1, 6, 8, -1}) {
        monitor.count(counter);
    }
    monitor.set_rdram(ram.rdram());
    monitor.register_thread(registered);
    monitor.register_thread(registered);
    // The monitor's thread must be asleep before the clock moves, or it would start its wait from
    // the later time. The wait after an advance also makes sure that the thread has finished
    // writing.
    ASSERT_TRUE(clock.wait_for_sleepers(1));
    clock.advance(1999ms);
    ASSERT_TRUE(clock.wait_for_sleepers(1));
    EXPECT_EQ(output(), "");

    // For the default heap, used is 0x40 + 0x80 = 192 bytes with 128 the largest, and free is
    // 0x2000 + 0x100 = 8448 with 8192 the largest.
    const std::string block =
        "[mon]   thread 80140100 id=3     pri=20  STOPPED \n"
        "[mon]   heap default 80100000 used     192 in    2 blocks (largest    128)  free    8448 in   2 (largest   "
        "8192)\n"
        "[mon]   heap DF3C    80110000 used      48 in    1 blocks (largest     48)  free    2048 in   1 (largest   "
        "2048)\n";
    const std::string listing =
        "[heap] 80110200 size     48 tag AAAA0001 AAAA0002 data 00000001 00000002 00000003 00000004\n";
    const std::string rest =
        "[mon]   n_syn=80120000 head=80120040  frame sizes 8003A680..8C: 736 744 -1 0  syn+0x1C/0x20: 7 -3\n"
        "[mon]   proc 80130000  name='main' sleep=3 basepri=10 [+18]=00000065  thread 80130030 id=7     pri=10  "
        "RUNNING \n"
        "[mon]   proc 80130200* name='kick' sleep=-1 basepri=5 [+18]=00001234  thread 80130230 id=12    pri=5   "
        "WAITING  on mq 80140000 (msgs 1/8)\n";
    clock.advance(1ms);
    ASSERT_TRUE(clock.wait_for_sleepers(1));
    const std::string first = "[mon 2.0s] --- sc_wake=3 sc_retrace=1 audio_cmds=1\n" + block + listing + rest;
    EXPECT_EQ(output(), first);

    // Counters are never reset; a fragmented heap's blocks are listed once.
    monitor.count(7);
    clock.advance(2s);
    ASSERT_TRUE(clock.wait_for_sleepers(1));
    EXPECT_EQ(output(), first + "[mon 4.0s] --- sc_wake=3 sc_retrace=1 audio_cmds=1 audio_empty=1\n" + block + rest);
}

TEST_F(MonitorTest, DumpsAtTheirTimesAndNoStatusBlock) {
    Monitor& monitor = make(MonitorSettings::from_values(nullptr, "5,10", nullptr));
    // The marks are 128 KB apart, and 64 of them span the whole 8 MB, so a dump with a part
    // missing or out of place does not compare equal.
    for (uint32_t i = 0; i < 64; i++) {
        ram.write_word(0x80000000 + i * 0x20000, 0xD00D0000 + i);
    }
    write_task(1, 3500);
    // The task is seen before the first dump, so both dumps can name its display list and
    // microcode.
    monitor.on_sp_task(ram.rdram(), graphics_task);
    monitor.set_rdram(ram.rdram());
    // A game start that failed and was tried again hands console RAM over
    // again; the threads are not started twice.
    monitor.set_rdram(ram.rdram());
    // One thread for the status block and one for the dumps.
    EXPECT_EQ(started, 2);
    ASSERT_TRUE(clock.wait_for_sleepers(2));
    clock.advance(4999ms);
    ASSERT_TRUE(clock.wait_for_sleepers(2));
    EXPECT_FALSE(fs::exists(folder / "dumps" / "rdram_50.bin"));

    // Reaches exactly 5 s. The file's number is in tenths of a second, hence 50 here and 100 for
    // the dump at 10 s.
    clock.advance(1ms);
    ASSERT_TRUE(clock.wait_for_sleepers(2));
    const fs::path base = folder / "dumps" / "rdram_50";
    const std::string bin = quarn_test::read_text(base.string() + ".bin");
    ASSERT_EQ(bin.size(), 0x800000u);
    EXPECT_EQ(std::memcmp(bin.data(), ram.rdram(), bin.size()), 0) << "console RAM as it lies in memory";
    EXPECT_EQ(quarn_test::read_text(base.string() + ".txt"), "t=5.00 dlist=80210000 size=3500 ucode=80200000\n");

    clock.advance(5s);
    // The dump thread ends after its last time, while the status thread sleeps on through its huge
    // interval.
    ASSERT_TRUE(threads.wait_finished(1));
    EXPECT_TRUE(fs::exists(folder / "dumps" / "rdram_100.bin"));
    EXPECT_EQ(output(), "[gfx] display list high-water 3500 bytes (15% of 0x5DC0)\n"
                        "[mon] dumped RDRAM to " +
                            base.string() +
                            ".bin (dlist 80210000)\n"
                            "[mon] dumped RDRAM to " +
                            (folder / "dumps" / "rdram_100").string() + ".bin (dlist 80210000)\n");
}

TEST_F(MonitorTest, DumpOnRequestIsNamedBySecondsSinceTheStart) {
    Monitor& monitor = make({});
    // Without console RAM there is nothing to write, and the dumps folder is not even created.
    monitor.dump_now();
    EXPECT_FALSE(fs::exists(folder / "dumps")) << "no console RAM yet";
    monitor.set_rdram(ram.rdram());
    EXPECT_EQ(started, 0) << "monitoring is not asked for";
    // The file name cuts the time to whole tenths, 12.345 s giving 123, while the text beside it
    // rounds to 12.35. No graphics task has been seen, so its other fields are 0.
    clock.advance(12345ms);
    monitor.dump_now();
    EXPECT_TRUE(fs::exists(folder / "dumps" / "rdram_123.bin"));
    EXPECT_EQ(quarn_test::read_text(folder / "dumps" / "rdram_123.txt"),
              "t=12.35 dlist=00000000 size=0 ucode=00000000\n");
}

TEST_F(MonitorTest, DisplayListHighWaterCountsWholeKilobytes) {
    struct Case {
        std::vector<uint32_t> sizes;
        std::string log;
    };
    // A kilobyte is 1024 bytes: 3000 and 3500 hold 2 and 3 whole ones, so both are logged, but
    // 3100 and 3900 both hold 3 and only the first is. A list of 500 holds none and stays silent.
    // The share is of 0x5DC0 = 24000 bytes, so 3500 is 14.6%, shown as 15.
    const Case cases[] = {
        {{3000, 3500},
         "[gfx] display list high-water 3000 bytes (12% of 0x5DC0)\n"
         "[gfx] display list high-water 3500 bytes (15% of 0x5DC0)\n"},
        {{3100, 3900, 2000}, "[gfx] display list high-water 3100 bytes (13% of 0x5DC0)\n"},
        {{500}, ""},
    };
    for (const Case& c : cases) {
        // A new monitor for each case starts the high-water mark again from zero.
        Monitor& monitor = make({});
        // The cases share one output file, so the text is compared from where this case began.
        const long before = std::ftell(out);
        for (const uint32_t size : c.sizes) {
            write_task(1, size);
            monitor.on_sp_task(ram.rdram(), graphics_task);
        }
        // An audio task larger than the graphics tasks must not move the mark.
        write_task(2, 20000);
        monitor.on_sp_task(ram.rdram(), graphics_task);
        EXPECT_EQ(output().substr(static_cast<size_t>(before)), c.log);
        EXPECT_EQ(monitor.rdram(), ram.rdram()) << "a hook hands console RAM over when none is known";
    }
}

TEST_F(MonitorTest, AddedPlayersAreLogged) {
    Monitor& monitor = make({});
    // The synthesizer's pointer is still 0 here, so the head is reported as 0 as well. Once the
    // pointer is set, the head is the word it points to.
    monitor.log_add_player(ram.rdram(), 0x80160000);
    ram.write_word(boot::synth_driver_word, 0x80120000);
    ram.write_word(0x80120000, 0x80120040);
    monitor.log_add_player(ram.rdram(), 0x80160100);
    EXPECT_EQ(output(), "[audio] n_alSynAddPlayer(player 80160000) n_syn=00000000 head=00000000\n"
                        "[audio] n_alSynAddPlayer(player 80160100) n_syn=80120000 head=80120040\n");
}

} // namespace
