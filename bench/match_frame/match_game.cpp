/*
 * Runs the game headless with a renderer that stays idle until the caller asks for pictures.
 * run_drawn_game hands the run a factory that wraps the program's renderer context, and the
 * wrapper checks one shared flag to drop or forward display lists and screen updates.
 * start_drawing stores the callback and then raises the flag; from then on each forwarded list
 * records the graphics thread's id and the scale and calls the callback. Atomics carry these
 * values between the threads.
 */
#include "match_game.hpp"

#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>

#include <ui/kit.hpp>
#include <ui/settings.hpp>
#include <ui/theme.hpp>

#include <dideveui/program_config.hpp>
#include <dideveui/ui_state.hpp>

#include <atomic>
#include <memory>
#include <unistd.h>
#include <utility>

namespace bench {
namespace {

namespace fs = std::filesystem;
using divederirid::renderer::GraphicsConfig;
using divederirid::renderer::RendererContext;

// Not atomic itself: start_drawing writes it before raising drawing, and send_dl reads it after
// seeing drawing true, so that order must stay.
std::function<void()> frame_drawn;
std::atomic<bool> drawing{false};
std::atomic<pid_t> graphics_thread_id{0};
std::atomic<float> drawn_scale{0.0f};

// The program's renderer context, which takes the game's lists only once
// drawing has started.
class DrawnFromTheMatch final : public RendererContext {
public:
    explicit DrawnFromTheMatch(std::unique_ptr<RendererContext> program) : program_(std::move(program)) {
        // These two are plain fields, which forwarding a call cannot cover, so they are copied
        // once. They are read through program_ because the parameter has already been moved from
        // and is null.
        setup_result = program_->get_setup_result();
        chosen_api = program_->get_chosen_api();
    }
    bool valid() override { return program_->valid(); }
    bool update_config(const GraphicsConfig& old_config, const GraphicsConfig& new_config) override {
        return program_->update_config(old_config, new_config);
    }
    void enable_instant_present() override { program_->enable_instant_present(); }
    void send_dl(const OSTask* task) override {
        if (!drawing)
            return;
        program_->send_dl(task);
        // Stored before the callback runs, so that it can already read this frame's id and scale.
        graphics_thread_id = ::gettid();
        drawn_scale = program_->get_resolution_scale();
        frame_drawn();
    }
    void send_dummy_workload(uint32_t framebuffer_address) override {
        program_->send_dummy_workload(framebuffer_address);
    }
    void update_screen() override {
        if (drawing)
            program_->update_screen();
    }
    void shutdown() override { program_->shutdown(); }
    uint32_t get_display_framerate() const override { return program_->get_display_framerate(); }
    float get_resolution_scale() const override { return program_->get_resolution_scale(); }

private:
    std::unique_ptr<RendererContext> program_;
};

// The run's window handle is ignored and a null one passed on.
std::unique_ptr<RendererContext> drawn_from_the_match(uint8_t* rdram, divederirid::renderer::WindowHandle,
                                                      bool developer_mode) {
    return std::make_unique<DrawnFromTheMatch>(quarn::create_render_context(rdram, {nullptr}, developer_mode));
}

// The program's UI, which the renderer draws over each frame, with its
// fonts as the program registers them.
void prepare_the_ui() {
    dideveui::programconfig::set_program_name(quarn::program_name);
    dideveui::programconfig::set_program_id(quarn::program_id);
    quarn::init_config();
    dideveui::register_primary_font("InterVariable.ttf", "Inter Variable");
    dideveui::register_extra_font(quarn::display_font_file, quarn::display_font);
    quarn::ui::register_decorators();
}

} // namespace

// Zero until the first display list has been drawn.
pid_t graphics_thread() { return graphics_thread_id; }

float resolution_scale() { return drawn_scale; }

void start_drawing(std::function<void()> drawn) {
    frame_drawn = std::move(drawn);
    drawing = true;
}

void run_drawn_game(match_test::Script& script, const fs::path& app_folder, const std::vector<uint8_t>& rom) {
    const match_test::Seeing seeing{drawn_from_the_match, prepare_the_ui};
    match_test::run_headless(script, app_folder, rom, nullptr, &seeing);
}

} // namespace bench
