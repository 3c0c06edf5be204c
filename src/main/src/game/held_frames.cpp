#include "held_frames.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using divederirid::renderer::RendererContext;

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
    void send_dl(const OSTask* task) override {
        std::this_thread::sleep_for(hold_);
        context_->send_dl(task);
    }
    void send_dummy_workload(uint32_t framebuffer_address) override {
        context_->send_dummy_workload(framebuffer_address);
    }
    void update_screen() override { context_->update_screen(); }
    void shutdown() override { context_->shutdown(); }
    uint32_t get_display_framerate() const override { return context_->get_display_framerate(); }
    float get_resolution_scale() const override { return context_->get_resolution_scale(); }

private:
    std::unique_ptr<RendererContext> context_;
    std::chrono::milliseconds hold_;
};

} // namespace

std::unique_ptr<RendererContext> quarn::hold_frames_as_set(std::unique_ptr<RendererContext> context) {
    const char* set = std::getenv("QUARN_FRAME_HOLD_MS");
    const long hold = set != nullptr ? std::strtol(set, nullptr, 10) : 0;
    if (hold <= 0 || hold > 10000)
        return context;
    return std::make_unique<HeldFrames>(std::move(context), std::chrono::milliseconds(hold));
}
