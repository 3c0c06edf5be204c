#include "match_game.hpp"

#include "rom_files.hpp"

#include <quarn/content_services.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>
#include <quarn/rom_import.hpp>
#include <quarn/save_services.hpp>

#include <ui/kit.hpp>
#include <ui/settings.hpp>
#include <ui/theme.hpp>

#include <dideveui/program_config.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/config_path.hpp>
#include <dideve/current_game.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/runtime_start.hpp>
#include <divederirid/pacing.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <unistd.h>
#include <utility>

namespace bench {
namespace {

namespace fs = std::filesystem;
using divederirid::renderer::GraphicsConfig;
using divederirid::renderer::RendererContext;

match_test::Script* running_script = nullptr;
uint8_t* console_ram = nullptr;
match_test::Pads pads{};
bool script_ended = false;
void (*program_boot_copied)(uint8_t*, dideve_context*) = nullptr;
std::function<void()> frame_drawn;
std::atomic<bool> drawing{false};
std::atomic<pid_t> graphics_thread_id{0};
std::atomic<float> drawn_scale{0.0f};

void boot_copied(uint8_t* rdram, dideve_context* ctx) {
    console_ram = rdram;
    program_boot_copied(rdram, ctx);
}

void poll() {
    if (script_ended || console_ram == nullptr)
        return;
    if (!running_script->step(console_ram, pads)) {
        script_ended = true;
        divederirid::quit();
    }
}

bool read_pad(int port, uint16_t* buttons, float* x, float* y) {
    const match_test::Pad& pad = pads[static_cast<size_t>(port)];
    *buttons = pad.buttons;
    *x = static_cast<float>(pad.stick_x) / 80.0f;
    *y = static_cast<float>(pad.stick_y) / 80.0f;
    return true;
}

divederirid::input::ConnectedDeviceInfo connected(int port) {
    return port < 2 ? divederirid::input::ConnectedDeviceInfo{1, 0} : divederirid::input::ConnectedDeviceInfo{0, 0};
}

// The program's renderer context, which takes the game's lists only once
// drawing has started.
class DrawnFromTheMatch final : public RendererContext {
public:
    explicit DrawnFromTheMatch(std::unique_ptr<RendererContext> program) : program_(std::move(program)) {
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

std::unique_ptr<RendererContext> drawn_from_the_match(uint8_t* rdram, divederirid::renderer::WindowHandle,
                                                      bool developer_mode) {
    return std::make_unique<DrawnFromTheMatch>(quarn::create_render_context(rdram, {nullptr}, developer_mode));
}

void report_error(const char* text) { std::fprintf(stderr, "[bench] message box: %s\n", text); }

int window_stand_in = 0;

} // namespace

pid_t graphics_thread() { return graphics_thread_id; }

float resolution_scale() { return drawn_scale; }

void start_drawing(std::function<void()> drawn) {
    frame_drawn = std::move(drawn);
    drawing = true;
}

void run_drawn_game(match_test::Script& script, const fs::path& app_folder, const std::vector<uint8_t>& rom) {
    running_script = &script;
    fs::remove_all(app_folder);
    fs::create_directories(app_folder);
    ::setenv("APP_FOLDER_PATH", app_folder.c_str(), 1);
    ::setenv("QUARN_DOCUMENTS_DIR", app_folder.c_str(), 1);
    quarn_test::write_bytes(app_folder / "cartridge.z64", rom);

    // The program's own registration of its game, its services and its
    // sections, in the order its start makes them.
    dideve::register_config_path(app_folder);
    quarn::install_savestate_services();
    quarn::install_content_services();
    dideve::GameEntry& entry = quarn::supported_games().front();
    entry.game_id = quarn::game_id;
    entry.mod_game_id = quarn::mod_game_id;
    entry.display_name = quarn::display_name;
    program_boot_copied = entry.on_boot_copied;
    entry.on_boot_copied = boot_copied;
    dideve::register_game(entry);
    if (import_rom(app_folder / "cartridge.z64", quarn::game_id) != dideve::RomValidationError::Good) {
        std::fprintf(stderr, "[bench] the cartridge was not stored\n");
        std::_Exit(2);
    }
    quarn::register_overlays();
    // The program's UI, which the renderer draws over each frame, with its
    // fonts as the program registers them.
    dideveui::programconfig::set_program_name(quarn::program_name);
    dideveui::programconfig::set_program_id(quarn::program_id);
    quarn::init_config();
    dideveui::register_primary_font("InterVariable.ttf", "Inter Variable");
    dideveui::register_extra_font(quarn::display_font_file, quarn::display_font);
    quarn::ui::register_decorators();
    divederirid::set_pacing(divederirid::Pacing::game);

    dideve::Version version;
    dideve::Version::from_string(quarn::version_string, version);
    const dideve::rsp::callbacks_t rsp{quarn::get_rsp_microcode};
    const divederirid::renderer::callbacks_t renderer{drawn_from_the_match, nullptr};
    const divederirid::audio_callbacks_t audio{};
    const divederirid::input::callbacks_t input{poll, read_pad, nullptr, connected};
    const divederirid::gfx_callbacks_t gfx{nullptr, nullptr, nullptr};
    const divederirid::events::callbacks_t events{};
    const divederirid::error_handling::callbacks_t errors{report_error};
    const divederirid::threads::callbacks_t threads{quarn::get_game_thread_name};
    std::thread launcher([] { dideve::start_game(quarn::game_id, ""); });
    dideve::start(version, {&window_stand_in, nullptr}, rsp, renderer, audio, input, gfx, events, errors, threads);
    launcher.join();
}

} // namespace bench
