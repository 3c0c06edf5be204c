// An audio task started by the game reaches the native audio microcode on
// the SP task thread, and the game hears of its end through the SP event.
#include <dideve/rsp.hpp>
#include <divederirid/events.hpp>
#include <divederirid/exit_flag.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/rsp.hpp>

#include <velmor_test/audio_task.hpp>
#include <velmor_test/event_log.hpp>
#include <velmor_test/recording_renderer.hpp>

#include <gtest/gtest.h>

#include <chrono>

using namespace audio_test;

namespace {

TEST(AudioTaskThread, RunsTheAudioMicrocodeAndSendsTheSpEvent) {
    AudioTask task;
    std::mt19937 random(3);
    task.write_data_segment(Constants{}, random);
    for (uint32_t k = 0; k < 16; ++k) {
        task.byte(0x80300000 + k) = static_cast<uint8_t>(0x40 + k);
    }
    task.write_list(
        {command(op_load_buffer, (16u << 12), 0x80300000), command(op_save_buffer, (16u << 12), 0x80310000)});

    divederirid::renderer::set_callbacks({[](uint8_t*, divederirid::renderer::WindowHandle,
                                             bool) -> std::unique_ptr<divederirid::renderer::RendererContext> {
                                              return std::make_unique<velmor_test::RecordingRendererContext>(
                                                  std::make_shared<velmor_test::RendererCallLog>(),
                                                  divederirid::renderer::SetupResult::Success,
                                                  divederirid::renderer::GraphicsApi::Vulkan);
                                          },
                                          nullptr});
    divederirid::rsp::set_callbacks({dideve::rsp::constants_init, dideve::rsp::run_task});
    const int32_t mq = 0x80250000;
    osCreateMesgQueue(task.rdram(), mq, mq + 0x20, 4);
    osSetEventMesg(task.rdram(), static_cast<uint32_t>(divederirid::ConsoleEvent::sp), mq, 0x5150);
    divederirid::set_game_status(divederirid::GameStatus::Running);
    divederirid::init_events(task.rdram(), {});

    divederirid::submit_rsp_task(task.rdram(), task_address);
    const OSMesgQueue* queue = divederirid::queue_record(task.rdram(), mq);
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (queue->count == 0 && std::chrono::steady_clock::now() < deadline) {
        divederirid::wait_for_external_message_timed(task.rdram(), 10);
    }
    ASSERT_EQ(queue->count, 1);
    EXPECT_EQ(dideve::memory::word(task.rdram(), static_cast<uint32_t>(queue->msgs)), 0x5150u);
    for (uint32_t k = 0; k < 16; ++k) {
        EXPECT_EQ(task.byte(0x80310000 + k), 0x40 + k);
    }
    // The vector unit's tables were built before the first task could run.
    EXPECT_EQ(dideve::rsp::rspReciprocals[1], 0xFF00);

    // The run ends as the program's quit ends it, and leaves the layer as a
    // new start finds it.
    divederirid::set_exited();
    divederirid::signal_graphics_shutdown_ready();
    divederirid::join_event_threads();
    divederirid::clear_exited();
    divederirid::set_game_status(divederirid::GameStatus::None);
    osSetEventMesg(task.rdram(), static_cast<uint32_t>(divederirid::ConsoleEvent::sp), 0, 0);
}

} // namespace
