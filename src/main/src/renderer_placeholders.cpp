#include <quarn/renderer_services.hpp>
#include <quarn/ui_services.hpp>

#include <initializer_list>

// Until the renderer exists its counters stay at zero and the background
// notice has nobody to tell.
extern "C" void quarn_lantern_watch_read(LanternWatchCounters* counters) { *counters = {}; }

extern "C" void quarn_lantern_stats(uint64_t* queued, uint64_t* compiled, uint64_t* compile_ms,
                                    uint64_t* draws_uber, uint64_t* draws_fast, uint64_t* gpu_wait_ms,
                                    uint64_t* texture_slots, uint64_t* frame_gpu_ms, uint64_t* frame_wait_ms,
                                    uint64_t* ram_passes, uint64_t* ram_skips) {
    for (uint64_t* value : {queued, compiled, compile_ms, draws_uber, draws_fast, gpu_wait_ms, texture_slots,
                            frame_gpu_ms, frame_wait_ms, ram_passes, ram_skips}) {
        *value = 0;
    }
}

extern "C" void quarn_lantern_gpu_away(bool) {}
extern "C" void quarn_lantern_render_to_ram(int) {}
extern "C" void quarn_lantern_fast_filter(int) {}
extern "C" void quarn_lantern_present_skip(int) {}
extern "C" void quarn_lantern_picture_first(int) {}
extern "C" void quarn_lantern_ui_every(int) {}

namespace {

// Until the renderer exists: a context that draws nothing but still lets
// the toolkit run its frame (the launcher and its hooks) at every screen
// update, as the renderer's UI pass would.
class PlaceholderContext final : public divederirid::renderer::RendererContext {
public:
    bool valid() override { return true; }
    bool update_config(const divederirid::renderer::GraphicsConfig&,
                       const divederirid::renderer::GraphicsConfig&) override {
        return false;
    }
    void enable_instant_present() override {}
    void send_dl(const OSTask*) override {}
    void send_dummy_workload(uint32_t) override {}
    void update_screen() override { dideveui::renderer::present_ui_frame(); }
    void shutdown() override {}
    uint32_t get_display_framerate() const override { return 60; }
    float get_resolution_scale() const override { return 1.0f; }
};

} // namespace

std::unique_ptr<divederirid::renderer::RendererContext>
dideveui::renderer::create_render_context(uint8_t*, divederirid::renderer::WindowHandle, int, bool) {
    return std::make_unique<PlaceholderContext>();
}
