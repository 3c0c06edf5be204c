// A renderer context that draws nothing and records what the graphics thread
// asks of it, for tests of the console OS layer's event threads.
#pragma once

#include <divederirid/renderer.hpp>

#include <velmor_test/event_log.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velmor_test {

struct RecordedCall {
    explicit RecordedCall(std::string call_name, uint32_t call_value = 0)
        : name(std::move(call_name)), value(call_value) {}

    std::string name;
    uint32_t value = 0;
    divederirid::renderer::ViRegisters registers{};
    divederirid::renderer::GraphicsConfig old_config;
    divederirid::renderer::GraphicsConfig new_config;
};

// What the graphics thread asked of the renderer, kept apart from the
// context: the graphics thread destroys the context when it ends.
class RendererCallLog {
public:
    void record(const RecordedCall& call) {
        {
            std::lock_guard lock(mutex_);
            calls_.push_back(call);
        }
        changed_.notify_all();
    }

    std::vector<RecordedCall> calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    std::vector<RecordedCall> calls_named(const std::string& name) const {
        std::vector<RecordedCall> found;
        for (const RecordedCall& call : calls()) {
            if (call.name == name) {
                found.push_back(call);
            }
        }
        return found;
    }

    // Waits until `done` holds for the recorded calls, or the time runs out.
    bool wait_for(const std::function<bool(const std::vector<RecordedCall>&)>& done,
                  std::chrono::milliseconds timeout = patient_timeout) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] { return done(calls_); });
    }

    // Waits until `name` has been called at least `count` times.
    bool wait_for_calls(const std::string& name, size_t count,
                        std::chrono::milliseconds timeout = patient_timeout) const {
        return wait_for(
            [&](const std::vector<RecordedCall>& calls) {
                size_t seen = 0;
                for (const RecordedCall& call : calls) {
                    seen += call.name == name;
                }
                return seen >= count;
            },
            timeout);
    }

    // What update_config answers; changed only before a change is offered.
    std::atomic<bool> accept_config{true};
    // Runs on the graphics thread inside send_dl.
    std::function<void(const OSTask&)> on_send_dl;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RecordedCall> calls_;
};

class RecordingRendererContext : public divederirid::renderer::RendererContext {
public:
    RecordingRendererContext(std::shared_ptr<RendererCallLog> log, divederirid::renderer::SetupResult result,
                             divederirid::renderer::GraphicsApi api)
        : log_(std::move(log)) {
        setup_result = result;
        chosen_api = api;
    }

    bool valid() override { return setup_result == divederirid::renderer::SetupResult::Success; }

    bool update_config(const divederirid::renderer::GraphicsConfig& old_config,
                       const divederirid::renderer::GraphicsConfig& new_config) override {
        RecordedCall call("update_config");
        call.old_config = old_config;
        call.new_config = new_config;
        // The answer is taken before the call shows in the log, so a test
        // that changes it after seeing the call cannot change this answer.
        const bool accept = log_->accept_config;
        log_->record(call);
        return accept;
    }
    void enable_instant_present() override { log_->record(RecordedCall("enable_instant_present")); }
    void send_dl(const OSTask* task) override {
        if (log_->on_send_dl) {
            log_->on_send_dl(*task);
        }
        log_->record(RecordedCall("send_dl", task->command_data));
    }
    void send_dummy_workload(uint32_t framebuffer_address) override {
        log_->record(RecordedCall("send_dummy_workload", framebuffer_address));
    }
    void update_screen() override {
        RecordedCall call("update_screen");
        call.registers = *divederirid::renderer::get_vi_regs();
        log_->record(call);
    }
    void shutdown() override { log_->record(RecordedCall("shutdown")); }
    uint32_t get_display_framerate() const override { return 60; }
    float get_resolution_scale() const override { return 1.0f; }

private:
    std::shared_ptr<RendererCallLog> log_;
};

} // namespace velmor_test
