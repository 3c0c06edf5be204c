/*
 * Wraps a renderer context so that send_dl sleeps for a set time before it forwards a display
 * list. hold_frames_as_set decides from the environment and the developer flag whether to put the
 * wrapper on, and otherwise hands back the context it was given. The sleeping call and shutdown
 * share a mutex, a flag and a condition variable, so that shutdown can cut a hold short. A counter
 * outside the class lets frame_held_back answer without reaching the wrapper.
 */
#include "held_frames.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

using divederirid::renderer::RendererContext;

// Atomic because frame_held_back reads it without holding the wrapper's mutex.
std::atomic<int> lists_held{0};

bool testing() {
    const char* set = std::getenv("VELMOR_TESTING");
    return set != nullptr && *set != '\0';
}

class HeldFrames : public RendererContext {
public:
    HeldFrames(std::unique_ptr<RendererContext> context, std::chrono::milliseconds hold)
        : context_(std::move(context)), hold_(hold) {}

    bool valid() override { return context_->valid(); }
    divederirid::renderer::SetupResult get_setup_result() const override { return context_->get_setup_result(); }
    divederirid::renderer::GraphicsApi get_chosen_api() const override { return context_->get_chosen_api(); }
    bool update_config(const divederirid::renderer::GraphicsConfig& old_config,
                       const divederirid::renderer::GraphicsConfig& new_config) override {
        return context_->update_config(old_config, new_config);
    }
    void enable_instant_present() override { context_->enable_instant_present(); }
    // A list held when the renderer shuts down goes nowhere: the program
    // ends without waiting out the hold.
    void send_dl(const OSTask* task) override {
        {
            std::unique_lock lock(mutex_);
            lists_held += 1;
            // The wait releases the mutex, which lets shutdown set the flag meanwhile; the
            // predicate sends spurious wakeups back to sleep.
            ended_.wait_for(lock, hold_, [&] { return shut_down_; });
            lists_held -= 1;
            if (shut_down_)
                return;
        }
        context_->send_dl(task);
    }
    void send_dummy_workload(uint32_t framebuffer_address) override {
        context_->send_dummy_workload(framebuffer_address);
    }
    void update_screen() override { context_->update_screen(); }
    void shutdown() override {
        {
            // The flag changes under the mutex so that a send_dl about to sleep can't miss the
            // notification.
            const std::lock_guard lock(mutex_);
            shut_down_ = true;
        }
        ended_.notify_all();
        context_->shutdown();
    }
    uint32_t get_display_framerate() const override { return context_->get_display_framerate(); }
    float get_resolution_scale() const override { return context_->get_resolution_scale(); }

private:
    std::unique_ptr<RendererContext> context_;
    std::chrono::milliseconds hold_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool shut_down_ = false;
};

} // namespace

std::unique_ptr<RendererContext> quarn::hold_frames_as_set(std::unique_ptr<RendererContext> context,
                                                           bool developer_mode) {
    const char* set = std::getenv("QUARN_FRAME_HOLD_MS");
    if (set == nullptr)
        return context;
    if (!testing() && !developer_mode) {
        std::fprintf(stderr, "[frames] QUARN_FRAME_HOLD_MS is a test setting: the game runs at its own speed\n");
        return context;
    }
    // Text with no leading number gives 0 and so no hold. 10000 is still accepted, while 10001
    // means no hold rather than a hold cut to the limit.
    const long hold = std::strtol(set, nullptr, 10);
    if (hold <= 0 || hold > 10000)
        return context;
    return std::make_unique<HeldFrames>(std::move(context), std::chrono::milliseconds(hold));
}

bool quarn::frame_held_back() { return lists_held.load() > 0; }
