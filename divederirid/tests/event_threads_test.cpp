// The event threads with a recording renderer context: dummy frames before
// the game starts, paced retraces, SP and DP events around graphics tasks,
// other tasks on the SP task thread, configuration changes, and a renderer
// that does not start. Each case is one run of the threads: it ends them with
// the exit flag and leaves the layer as a new start finds it.
#include <divederirid/callbacks.hpp>
#include <divederirid/console_time.hpp>
#include <divederirid/events.hpp>
#include <divederirid/exit_flag.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/native_thread.hpp>
#include <divederirid/pacing.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/event_log.hpp>
#include <velmor_test/recording_renderer.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace divederirid;
using namespace std::chrono_literals;

namespace {

std::shared_ptr<velmor_test::RendererCallLog> context;
renderer::SetupResult next_setup_result = renderer::SetupResult::Success;

std::unique_ptr<renderer::RendererContext> create_recording_context(uint8_t*, renderer::WindowHandle, bool) {
    return std::make_unique<velmor_test::RecordingRendererContext>(context, next_setup_result,
                                                                   renderer::GraphicsApi::Vulkan);
}

std::string last_message_box;

// Polls `holds` until it is true or the patient deadline has passed.
bool eventually(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Message rings in console RAM; the test thread delivers posted messages
// into them and takes them out again.
class ConsoleQueues {
public:
    explicit ConsoleQueues(velmor_test::ConsoleRam& ram) : ram_(ram) {}

    int32_t create(int32_t capacity) {
        const int32_t mq = static_cast<int32_t>(next_);
        osCreateMesgQueue(ram_.rdram(), mq, mq + 0x20, capacity);
        next_ += 0x20 + 4 * static_cast<uint32_t>(capacity);
        return mq;
    }

    std::vector<uint32_t> take(int32_t mq) {
        dequeue_external_messages(ram_.rdram());
        std::vector<uint32_t> messages;
        OSMesgQueue* queue = queue_record(ram_.rdram(), mq);
        while (queue->count > 0) {
            messages.push_back(
                ram_.read_word(static_cast<uint32_t>(queue->msgs) + 4 * static_cast<uint32_t>(queue->first)));
            queue->first = (queue->first + 1) % queue->capacity;
            --queue->count;
        }
        return messages;
    }

    // Takes messages as they arrive until there are `count` of them or the
    // patient deadline has passed.
    std::vector<uint32_t> take_until(int32_t mq, size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        std::vector<uint32_t> messages = take(mq);
        while (messages.size() < count && std::chrono::steady_clock::now() < deadline) {
            wait_for_external_message_timed(ram_.rdram(), 10);
            const auto taken = take(mq);
            messages.insert(messages.end(), taken.begin(), taken.end());
        }
        return messages;
    }

private:
    velmor_test::ConsoleRam& ram_;
    uint32_t next_ = 0x80200000;
};

struct RecordingRsp {
    static inline std::atomic<int> runs{0};
    static inline std::string thread_name;
    static inline uint32_t type = 0;
    static bool run_task(uint8_t*, const OSTask* task) {
        thread_name = get_native_thread_name();
        type = task->type;
        ++runs;
        return task->type == audio_task_type;
    }
};

// The VI thread's passes, seen from its callback: how many, and the retrace
// count and time of each.
class ViPasses {
public:
    struct Pass {
        uint64_t total_vis;
        std::chrono::steady_clock::time_point time;
    };

    static void callback() { current->record({get_total_vis(), std::chrono::steady_clock::now()}); }

    void record(const Pass& pass) {
        {
            std::lock_guard lock(mutex_);
            passes_.push_back(pass);
        }
        changed_.notify_all();
    }
    size_t count() const {
        std::lock_guard lock(mutex_);
        return passes_.size();
    }
    bool wait_for_count(size_t count) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, velmor_test::patient_timeout, [&] { return passes_.size() >= count; });
    }
    Pass at(size_t index) const {
        std::lock_guard lock(mutex_);
        return passes_.at(index);
    }

    static inline ViPasses* current = nullptr;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Pass> passes_;
};

// A 640-pixel mode of the game's own.
constexpr uint32_t game_mode = 0x80100000;
constexpr uint32_t game_mode_words[20] = {2,          0x3216, 0x280, 0x03E52239, 0x20D, 0xC15,      0x0C150C15,
                                          0x006C02EC, 0x400,  0,     0x500,      0x400, 0x002501FF, 0x000E0204,
                                          2,          0,      0,     0,          0,     0};

class EventThreads : public testing::Test {
protected:
    void SetUp() override {
        context = std::make_shared<velmor_test::RendererCallLog>();
        next_setup_result = renderer::SetupResult::Success;
        last_message_box.clear();
        RecordingRsp::runs = 0;
        ViPasses::current = &vi_passes;
        renderer::set_callbacks({create_recording_context, nullptr});
        error_handling::set_callbacks({[](const char* text) { last_message_box = text; }});
        rsp::set_callbacks({nullptr, RecordingRsp::run_task});
        events::set_callbacks({ViPasses::callback, nullptr});
        // What an earlier run in this process may have left: a started game,
        // its VI state and registrations pointing into that run's console
        // RAM, and messages nobody took.
        set_game_status(GameStatus::None);
        ram.write_words(game_mode, game_mode_words);
        osViSetMode(ram.rdram(), game_mode);
        osViBlack(false);
        osViRepeatLine(false);
        osViSetEvent(ram.rdram(), 0, 0, 1);
        osSetEventMesg(ram.rdram(), static_cast<uint32_t>(ConsoleEvent::sp), sp_dp_queue, 1);
        osSetEventMesg(ram.rdram(), static_cast<uint32_t>(ConsoleEvent::dp), sp_dp_queue, 2);
        discard_external_messages();
    }

    void start() {
        init_events(ram.rdram(), {});
        started = true;
    }

    void TearDown() override {
        if (started) {
            renderer::set_graphics_config({});
            set_exited();
            signal_graphics_shutdown_ready();
            join_event_threads();
            clear_exited();
            EXPECT_FALSE(context->calls_named("shutdown").empty());
        }
        events::set_callbacks({nullptr, nullptr});
        ViPasses::current = nullptr;
    }

    // A graphics or audio task record in console RAM.
    uint32_t task_record(uint32_t type, uint32_t command_data) {
        const uint32_t address = 0x80300000 + 0x40 * tasks_made++;
        OSTask* task = reinterpret_cast<OSTask*>(ram.rdram() + dideve::memory::host_offset(address));
        *task = OSTask{};
        task->type = type;
        task->command_data = command_data;
        return address;
    }

    velmor_test::ConsoleRam ram;
    ConsoleQueues queues{ram};
    int32_t sp_dp_queue = queues.create(16);
    ViPasses vi_passes;
    bool started = false;
    uint32_t tasks_made = 0;
};

TEST_F(EventThreads, DummyFramesAlternateUntilTheGameStarts) {
    start();
    ASSERT_TRUE(context->wait_for_calls("send_dummy_workload", 4));
    const auto dummies = context->calls_named("send_dummy_workload");
    EXPECT_EQ(dummies[0].value, 0x807B0000u);
    EXPECT_EQ(dummies[1].value, 0x807D5800u);
    EXPECT_EQ(dummies[2].value, 0x807B0000u);
    // The dummy mode is latched and shown: its width and the framebuffer's
    // physical address plus the field origin.
    ASSERT_TRUE(context->wait_for([](const auto& calls) {
        for (const auto& call : calls) {
            if (call.name == "update_screen" && call.registers.width == 0x140) {
                return true;
            }
        }
        return false;
    }));
    for (const auto& update : context->calls_named("update_screen")) {
        if (update.registers.width == 0x140) {
            EXPECT_EQ(update.registers.status, 0x311Eu);
            EXPECT_TRUE(update.registers.origin == 0x7B0280u || update.registers.origin == 0x7D5A80u);
        }
    }
}

// Retraces are counted from the clock whatever the load; the VI thread's
// passes may be fewer (a late pass skips the retraces it missed), and each
// pass sends exactly the messages its retrace count asks for.
TEST_F(EventThreads, RetracesArriveAboutSixtyTimesASecond) {
    const int32_t vi_queue = queues.create(256);
    osViSetEvent(ram.rdram(), vi_queue, 7, 1);
    set_game_status(GameStatus::Running);
    start();
    ASSERT_TRUE(vi_passes.wait_for_count(61));
    const ViPasses::Pass first = vi_passes.at(0);
    const ViPasses::Pass last = vi_passes.at(60);
    const double seconds = std::chrono::duration<double>(last.time - first.time).count();
    EXPECT_NEAR(static_cast<double>(last.total_vis - first.total_vis) / seconds, 60.0, 6.0);

    const size_t passes_before = vi_passes.count();
    const std::vector<uint32_t> messages = queues.take(vi_queue);
    const size_t passes_after = vi_passes.count();
    EXPECT_GE(messages.size(), passes_before);
    EXPECT_LE(messages.size(), passes_after + 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), 7u), static_cast<std::ptrdiff_t>(messages.size()));
}

TEST_F(EventThreads, RetraceCountTwoSendsEverySecondRetrace) {
    const int32_t vi_queue = queues.create(256);
    osViSetEvent(ram.rdram(), vi_queue, 7, 2);
    set_game_status(GameStatus::Running);
    start();
    ASSERT_TRUE(vi_passes.wait_for_count(20));
    // The first pass sends, then every second one: passes 1, 3, 5 ...
    const size_t passes_before = vi_passes.count();
    const size_t messages = queues.take(vi_queue).size();
    const size_t passes_after = vi_passes.count();
    EXPECT_GE(messages, (passes_before + 1) / 2);
    EXPECT_LE(messages, (passes_after + 2) / 2);
}

TEST_F(EventThreads, GraphicsTaskSendsSpBeforeTheListAndDpAfterIt) {
    set_game_status(GameStatus::Running);
    start();
    std::atomic<int32_t> pending_during_list{-1};
    context->on_send_dl = [&](const OSTask&) { pending_during_list = pending_must_deliver_messages(); };
    submit_rsp_task(ram.rdram(), task_record(graphics_task_type, 0x80123450));
    ASSERT_TRUE(context->wait_for_calls("send_dl", 1));
    EXPECT_EQ(context->calls_named("send_dl")[0].value, 0x80123450u);
    // While the renderer has the list, only the SP event has been posted.
    EXPECT_EQ(pending_during_list.load(), 1);
    EXPECT_EQ(queues.take_until(sp_dp_queue, 2), (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(eventually([] { return rsp_tasks_in_flight_count() == 0; }));
}

TEST_F(EventThreads, OtherTasksRunOnTheSpTaskThreadWithOnlyAnSpEvent) {
    set_game_status(GameStatus::Running);
    start();
    dideve_context ctx{};
    ctx.r4 = dideve::sign_extend(task_record(audio_task_type, 0x80222220));
    osSpTaskStartGo_dideve(ram.rdram(), &ctx);
    // The task thread posts a task's events before it counts the task done.
    ASSERT_TRUE(eventually([] { return rsp_tasks_in_flight_count() == 0; }));
    EXPECT_EQ(queues.take(sp_dp_queue), (std::vector<uint32_t>{1}));
    EXPECT_EQ(RecordingRsp::runs.load(), 1);
    EXPECT_EQ(RecordingRsp::type, audio_task_type);
    EXPECT_EQ(RecordingRsp::thread_name, "SP Task Thread");
    EXPECT_TRUE(context->calls_named("send_dl").empty());
}

TEST_F(EventThreads, FailedTaskEndsTheProgramWithoutAnSpEvent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    set_game_status(GameStatus::Running);
    start();
    EXPECT_EXIT(
        {
            submit_rsp_task(ram.rdram(), task_record(3, 0));
            std::this_thread::sleep_for(5s);
        },
        testing::ExitedWithCode(1),
        "Failed to execute task type: 3\nExiting with exit status '1'. Function task_thread_func, at file divederirid/src/events:356");
}

TEST_F(EventThreads, RefusedConfigurationIsOfferedAgainAgainstTheOldOne) {
    start();
    renderer::GraphicsConfig first;
    first.msaa_option = renderer::Antialiasing::MSAA4X;
    context->accept_config = false;
    renderer::set_graphics_config(first);
    ASSERT_TRUE(context->wait_for_calls("update_config", 1));
    context->accept_config = true;
    renderer::GraphicsConfig second = first;
    second.rr_option = renderer::RefreshRate::Manual;
    renderer::set_graphics_config(second);
    renderer::GraphicsConfig third = second;
    third.ds_option = 2;
    ASSERT_TRUE(context->wait_for_calls("update_config", 2));
    renderer::set_graphics_config(third);
    ASSERT_TRUE(context->wait_for_calls("update_config", 3));
    const auto offers = context->calls_named("update_config");
    EXPECT_EQ(offers[0].old_config.msaa_option, renderer::Antialiasing::None);
    EXPECT_EQ(offers[1].old_config.msaa_option, renderer::Antialiasing::None);
    EXPECT_EQ(offers[1].new_config.rr_option, renderer::RefreshRate::Manual);
    EXPECT_EQ(offers[2].old_config.rr_option, renderer::RefreshRate::Manual);
    EXPECT_EQ(offers[2].new_config.ds_option, 2);
    EXPECT_EQ(get_target_framerate(30), 0u);
}

TEST_F(EventThreads, VideoCallsAreLatchedAtTheNextRetrace) {
    set_game_status(GameStatus::Running);
    osViSetMode(ram.rdram(), game_mode);
    osViSwapBuffer(ram.rdram(), 0x80380000);
    osViBlack(true);
    osViSetSpecialFeatures(0x40);
    start();
    auto latched = [&](auto condition) {
        return context->wait_for([&](const auto& calls) {
            for (const auto& call : calls) {
                if (call.name == "update_screen" && condition(call.registers)) {
                    return true;
                }
            }
            return false;
        });
    };
    ASSERT_TRUE(latched([](const renderer::ViRegisters& r) {
        return r.width == 0x280 && r.origin == 0x380500 && r.horizontal_start == 0 && r.status == 0x13016;
    }));
    EXPECT_EQ(osViGetCurrentFramebuffer(), 0x80380000u);
    osViBlack(false);
    osViRepeatLine(true);
    ASSERT_TRUE(latched([](const renderer::ViRegisters& r) {
        return r.origin == 0x380000 && r.y_scale == 0 && r.horizontal_start == 0x006C02EC;
    }));
    EXPECT_EQ(renderer::get_vi_origin_now(), 0x380000u);
}

// Paced by the game, the test thread plays the console: each wait of its
// own for a message from outside is the console going idle. The tasks it
// started have their events delivered first, in the order they were
// started, and only then comes the next retrace; the console's moment of
// waiting lasts until that retrace.
TEST_F(EventThreads, PacedByTheGameARetraceWaitsForTheIdleConsoleAndItsTasks) {
    const int32_t events_queue = queues.create(16);
    osViSetEvent(ram.rdram(), events_queue, 7, 1);
    osSetEventMesg(ram.rdram(), static_cast<uint32_t>(ConsoleEvent::sp), events_queue, 1);
    osSetEventMesg(ram.rdram(), static_cast<uint32_t>(ConsoleEvent::dp), events_queue, 2);
    set_pacing(Pacing::game);
    set_game_status(GameStatus::Running);
    start();

    wait_for_external_message(ram.rdram());
    EXPECT_EQ(queues.take(events_queue), (std::vector<uint32_t>{7}));
    const uint64_t retraces = get_total_vis();
    dideve_context ctx{};
    ctx.r4 = dideve::sign_extend(task_record(audio_task_type, 0x80222220));
    osSpTaskStartGo_dideve(ram.rdram(), &ctx);
    submit_rsp_task(ram.rdram(), task_record(graphics_task_type, 0x80123450));
    for (int i = 0; i < 3; ++i)
        wait_for_external_message(ram.rdram());
    EXPECT_EQ(queues.take(events_queue), (std::vector<uint32_t>{1, 1, 2}));
    EXPECT_EQ(get_total_vis(), retraces) << "no retrace while the tasks' events were on their way";
    wait_for_external_message_timed(ram.rdram(), 1);
    EXPECT_EQ(queues.take(events_queue), (std::vector<uint32_t>{7}));
    EXPECT_EQ(get_total_vis(), retraces + 1);
    set_pacing(Pacing::host_clock);
}

TEST_F(EventThreads, RendererThatDoesNotStartIsReportedAndEndsTheStart) {
    next_setup_result = renderer::SetupResult::GraphicsApiFailed;
    EXPECT_THROW(init_events(ram.rdram(), {}), std::runtime_error);
    EXPECT_EQ(last_message_box, "An error has been encountered on startup: Unable to initialize Vulkan.\n"
                                "Please make sure your GPU drivers and your OS are up to date.");
}

TEST_F(EventThreads, RendererThatDoesNotStartEndsTheProgramWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    next_setup_result = renderer::SetupResult::GraphicsDeviceNotFound;
    EXPECT_EXIT(preinit(ram.rdram(), {}), testing::ExitedWithCode(1),
                "An error has been encountered on startup: Unable to find compatible graphics device.");
}

} // namespace
