// The program's renderer context: the runtime's graphics thread drives the
// renderer Lantern through it. It hands the renderer console RAM, the
// window and the video registers, translates the player's graphics
// settings into the renderer's configuration, and forwards display lists
// and screen updates.
#include <quarn/ui_services.hpp>

#include "render_window.hpp"

#include <dideveui/lantern_config.hpp>
#include <dideveui/texture_packs.hpp>
#include <dideveui/ui_render_hooks.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/renderer.hpp>

#include <lantern/application/lantern_application.hpp>
#include <lantern/rdp/lantern_rdp.hpp>
#include <lantern/rsp/lantern_rsp.hpp>
#include <lantern/textures/lantern_texture_cache.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace dideveui::renderer {

namespace {

using divederirid::renderer::GraphicsConfig;
using Lantern::UserConfiguration;

// The RSP memories and the interrupt and command registers the renderer is
// handed; nothing else in the program reads or writes them.
uint8_t DMEM[4096];
uint8_t IMEM[4096];
uint32_t MI_INTR_REG, DPC_START_REG, DPC_END_REG, DPC_CURRENT_REG, DPC_STATUS_REG, DPC_CLOCK_REG, DPC_BUFBUSY_REG,
    DPC_PIPEBUSY_REG, DPC_TMEM_REG;
uint8_t dummy_rom_header[64];

// The runtime signals task completion itself.
void dummy_check_interrupts() {}

// Console RAM of the cartridge's machine, without the expansion.
constexpr uint64_t console_ram_bytes = 0x800000;
constexpr uint32_t segment_mask = 0x3FFFFFF;
// Both of the runtime's black images, twice.
constexpr uint32_t black_frames_to_show = 4;

[[noreturn]] void unhandled(const char* what) {
    std::fprintf(stderr, "Unhandled `%s` ?\n", what);
    std::exit(1);
}

class LanternContext final : public divederirid::renderer::RendererContext {
public:
    LanternContext(uint8_t* rdram, divederirid::renderer::WindowHandle window, int presentation_mode,
                   bool developer_mode)
        : rdram_(rdram) {
        Lantern::Application::Core core;
        core.window = quarn::render_window_of(window.window);
        core.HEADER = dummy_rom_header;
        core.RDRAM = rdram;
        core.RDRAMSize = console_ram_bytes;
        core.DMEM = DMEM;
        core.IMEM = IMEM;
        core.MI_INTR_REG = &MI_INTR_REG;
        core.DPC_START_REG = &DPC_START_REG;
        core.DPC_END_REG = &DPC_END_REG;
        core.DPC_CURRENT_REG = &DPC_CURRENT_REG;
        core.DPC_STATUS_REG = &DPC_STATUS_REG;
        core.DPC_CLOCK_REG = &DPC_CLOCK_REG;
        core.DPC_BUFBUSY_REG = &DPC_BUFBUSY_REG;
        core.DPC_PIPEBUSY_REG = &DPC_PIPEBUSY_REG;
        core.DPC_TMEM_REG = &DPC_TMEM_REG;
        uint32_t* vi = reinterpret_cast<uint32_t*>(divederirid::renderer::get_vi_regs());
        uint32_t** vi_fields[] = {&core.VI_STATUS_REG,  &core.VI_ORIGIN_REG,         &core.VI_WIDTH_REG,
                                  &core.VI_V_INTR_REG,  &core.VI_V_CURRENT_LINE_REG, &core.VI_TIMING_REG,
                                  &core.VI_V_SYNC_REG,  &core.VI_H_SYNC_REG,         &core.VI_LEAP_REG,
                                  &core.VI_H_START_REG, &core.VI_V_START_REG,        &core.VI_V_BURST_REG,
                                  &core.VI_X_SCALE_REG, &core.VI_Y_SCALE_REG};
        for (size_t i = 0; i < std::size(vi_fields); i++) {
            *vi_fields[i] = vi + i;
        }
        core.checkInterrupts = dummy_check_interrupts;
        Lantern::ApplicationConfiguration config;
        config.appId = "lantern";
        config.detectDataPath = true;
        config.useConfigurationFile = false;
        app_ = std::make_unique<Lantern::Application>(core, config);

        const GraphicsConfig settings = divederirid::renderer::get_graphics_config();
        set_application_user_config(app_->userConfig, settings);
        app_->userConfig.developerMode = developer_mode;
        app_->enhancementConfig.f3dex.forceBranch = true;
        app_->enhancementConfig.textures.scaleLOD = true;
        app_->enhancementConfig.presentation.mode =
            to_lantern(divederirid::renderer::PresentationMode(presentation_mode));
        app_->userConfig.graphicsAPI = graphics_api_of(settings.api_option);
        // The renderer keeps the GPU busy between frames while the game
        // runs (see update_screen); before, the launcher has no frames to
        // keep fast, and a device kept busy would spend a core on nothing.
        app_->userConfig.idleWorkActive = false;

        const auto result = app_->setup(0);
        if (uint32_t(result) > 4) {
            unhandled("Lantern::Application::SetupResult");
        }
        setup_result = divederirid::renderer::SetupResult(result);
        if (uint32_t(app_->createdGraphicsAPI) > 3) {
            unhandled("Lantern::UserConfiguration::GraphicsAPI");
        }
        chosen_api = map_graphics_api(app_->createdGraphicsAPI);
        if (result != Lantern::Application::SetupResult::Success) {
            app_.reset();
            return;
        }
        app_->setFullScreen(settings.wm_option == divederirid::renderer::WindowMode::Fullscreen);
        record_device_capabilities(*app_);
    }

    bool valid() override { return app_ != nullptr; }

    bool update_config(const GraphicsConfig& old_config, const GraphicsConfig& new_config) override {
        return update_application_config(*app_, old_config, new_config);
    }

    void enable_instant_present() override {
        app_->enhancementConfig.presentation.mode = Lantern::EnhancementConfiguration::PresentationMode::PresentEarly;
        app_->updateEnhancementConfig();
    }

    void send_dl(const OSTask* task) override {
        check_texture_pack_actions();
        app_->state->rsp->reset();
        app_->interpreter->loadUCodeGBI(task->microcode & segment_mask, task->microcode_data & segment_mask, true);
        app_->processDisplayLists(rdram_, task->command_data & segment_mask, 0, true);
    }

    // One RDP-only frame that fills the whole 320 x 240 16-bit image with
    // the current fill colour.
    void send_dummy_workload(uint32_t framebuffer_address) override {
        if (black_frames_shown()) {
            return;
        }
        Lantern::State& state = *app_->state;
        state.listProcessBegin();
        state.rdp->setColorImage(0, 2, 320, framebuffer_address & segment_mask);
        state.rdp->setOtherMode(0x00382C30, 0);
        state.rdp->fillRect(0, 0, 1280, 960);
        state.fullSync();
        state.listProcessEnd();
    }

    // The UI's frame runs on the present thread alone, over every image it
    // shows, also while the game presents nothing.
    void update_screen() override {
        check_refresh_rate_changes();
        if (black_frames_shown()) {
            return;
        }
        if (!divederirid::is_game_started()) {
            black_frames_++;
        } else if (!app_->userConfig.idleWorkActive) {
            app_->userConfig.idleWorkActive = true;
            app_->updateUserConfig(false);
        }
        app_->updateScreen();
    }

    // Before the game runs the runtime sends a black frame at every
    // retrace. Once the first ones are on screen the rest would show
    // nothing new: the present thread repeats the picture with the UI over
    // it, and only when the UI has changed.
    bool black_frames_shown() const { return black_frames_ >= black_frames_to_show && !divederirid::is_game_started(); }

    // Texture-pack mods enabled, disabled or reordered since the last
    // display list change the renderer's packs now, between frames.
    void check_texture_pack_actions() {
        const auto directories = texture_packs_.check_texture_pack_actions(live_mod_queries());
        if (!directories) {
            return;
        }
        if (directories->empty()) {
            app_->textureCache->clearReplacementDirectories();
            return;
        }
        app_->textureCache->loadReplacementDirectories(*directories);
    }

    void check_refresh_rate_changes() {
        current_refresh_rate_ =
            dideveui::renderer::check_refresh_rate_changes(get_display_framerate(), current_refresh_rate_);
    }

    void shutdown() override {
        if (app_ != nullptr) {
            app_->end();
        }
    }

    uint32_t get_display_framerate() const override {
        return app_->sharedQueueResources != nullptr ? app_->sharedQueueResources->swapChainRate.load() : 0;
    }

    float get_resolution_scale() const override {
        const UserConfiguration& user = app_->userConfig;
        switch (user.resolution) {
        case UserConfiguration::Resolution::Manual:
            return float(user.resolutionMultiplier);
        case UserConfiguration::Resolution::WindowIntegerScale: {
            const uint32_t height =
                app_->sharedQueueResources != nullptr ? app_->sharedQueueResources->swapChainHeight.load() : 0;
            return height == 0 ? 1.0f : std::max(1.0f, float((height + 239) / 240));
        }
        default:
            return 1.0f;
        }
    }

private:
    uint8_t* rdram_;
    std::unique_ptr<Lantern::Application> app_;
    uint32_t current_refresh_rate_ = 0;
    // Black frames sent to the screen before the game started.
    uint32_t black_frames_ = 0;
    TexturePackSets texture_packs_;
};

} // namespace

std::unique_ptr<divederirid::renderer::RendererContext>
create_render_context(uint8_t* rdram, divederirid::renderer::WindowHandle window, int presentation_mode,
                      bool developer_mode) {
    dideveui::set_render_hooks();
    return std::make_unique<LanternContext>(rdram, window, presentation_mode, developer_mode);
}

} // namespace dideveui::renderer
