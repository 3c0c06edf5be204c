/*
 * Boots the game inside this process and lets a script play it through the controller callbacks.
 * The boot hook leaves the address of console RAM in console_ram; from then on poll hands it to
 * the script at each controller read, and read_pad answers from the pads the script filled in. A
 * step that returns false makes poll ask the runtime to quit, while a cartridge that is not stored
 * or a faulty display list ends the process at once. The callbacks take no user pointer, so the
 * run's state is kept in globals.
 */
#include "headless_game.hpp"
#include "save_and_resume.hpp"

#include "list_check.hpp"

#include "../rom_files.hpp"

#include <quarn/audio_output.hpp>
#include <quarn/content_services.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>
#include <quarn/rom_import.hpp>
#include <quarn/save_services.hpp>

#include <dideveui/sound_tab.hpp>

#include <dideve/config_path.hpp>
#include <dideve/current_game.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/runtime_start.hpp>
#include <divederirid/pacing.hpp>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace match_test {
namespace {

namespace fs = std::filesystem;

// The run's script and what it set for the controllers; only the
// controller thread steps the script, the pads are read from it too.
Script* running_script = nullptr;
// Null until the game's boot has been copied; poll leaves the script alone until then, since a
// step reads console RAM.
uint8_t* console_ram = nullptr;
// Not cleared between steps: what the last step set stays held through reads at which the script
// may not step.
Pads pads{};
bool script_ended = false;
void (*program_boot_copied)(uint8_t*, dideve_context*) = nullptr;

// Takes the place of the program's own hook in the game entry and passes the call on, so that the
// program's work at boot is still done.
void boot_copied(uint8_t* rdram, dideve_context* ctx) {
    console_ram = rdram;
    program_boot_copied(rdram, ctx);
}

void poll() {
    if (script_ended || console_ram == nullptr)
        return;
    running_script->every_read(console_ram);
    if (!script_may_step())
        return;
    // The end is latched, so a later read neither steps the script again nor asks to quit twice.
    if (!running_script->step(console_ram, pads)) {
        script_ended = true;
        divederirid::quit();
    }
}

// The port must be 0 to 3, as it indexes the four pads directly. A stick_x of 40 is returned as
// 0.5.
bool read_pad(int port, uint16_t* buttons, float* x, float* y) {
    const Pad& pad = pads[static_cast<size_t>(port)];
    *buttons = pad.buttons;
    // The stick's full deflection on an axis reads 80.72, so a hundredth of
    // it per step gives the script's value exactly.
    *x = static_cast<float>(pad.stick_x) / 80.0f;
    *y = static_cast<float>(pad.stick_y) / 80.0f;
    return true;
}

divederirid::input::ConnectedDeviceInfo connected(int port) {
    return port < 2 ? divederirid::input::ConnectedDeviceInfo{1, 0} : divederirid::input::ConnectedDeviceInfo{0, 0};
}

// No picture is made: every display list is walked and dropped. A list
// the microcode could not run to its end ends the run.
class NoPicture : public divederirid::renderer::RendererContext {
public:
    explicit NoPicture(uint8_t* rdram) : rdram_(rdram) { setup_result = divederirid::renderer::SetupResult::Success; }
    bool valid() override { return true; }
    bool update_config(const divederirid::renderer::GraphicsConfig&,
                       const divederirid::renderer::GraphicsConfig&) override {
        return true;
    }
    void enable_instant_present() override {}
    // A fault ends the process with code 1. std::_Exit runs no destructors, and it need not write
    // out stdio buffers, hence the flush before it.
    void send_dl(const OSTask* task) override {
        const std::string fault = list_fault(rdram_, task->command_data, task->microcode);
        if (fault.empty())
            return;
        std::fprintf(stderr, "[headless] stopped: the display list at %08X has %s\n", task->command_data,
                     fault.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    void send_dummy_workload(uint32_t) override {}
    void update_screen() override {}
    void shutdown() override {}
    uint32_t get_display_framerate() const override { return 60; }
    float get_resolution_scale() const override { return 1.0f; }

private:
    uint8_t* rdram_;
};

std::unique_ptr<divederirid::renderer::RendererContext> no_picture(uint8_t* rdram, divederirid::renderer::WindowHandle,
                                                                   bool) {
    return std::make_unique<NoPicture>(rdram);
}

void report_error(const char* text) { std::fprintf(stderr, "[headless] message box: %s\n", text); }

int window_stand_in = 0;

// The program's own output, which scales the game's samples by the Sound
// tab's main volume, with the run's listener after it.
const Hearing* run_hearing = nullptr;

// The count is in single 16-bit samples, two to a stereo frame, so 1024 samples are reported as
// 512 frames.
void queue_heard(int16_t* samples, size_t count) {
    quarn::audio::queue_samples(samples, count);
    run_hearing->heard(console_ram, count / 2);
}

// Without a listener the callbacks stay empty. With one, only its pointer is kept, so the Hearing
// must outlive the run.
divederirid::audio_callbacks_t hear_output(const Hearing* hearing) {
    if (hearing == nullptr)
        return {};
    run_hearing = hearing;
    ::setenv("QUARN_AUDIO_DUMP", hearing->dump.c_str(), 1);
    dideveui::config::create_sound_tab(dideveui::config::sound::tab_name);
    quarn::audio::open_output();
    return {queue_heard, [] { return static_cast<size_t>(quarn::audio::get_frames_remaining()); },
            quarn::audio::set_frequency};
}

} // namespace

void run_headless(Script& script, const fs::path& app_folder, const std::vector<uint8_t>& rom, const Hearing* hearing,
                  const Seeing* seeing) {
    running_script = &script;
    // Everything in the folder is deleted, so it must be one given over to the run.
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
    // The old hook is kept before it is replaced. A second run in the same process would keep
    // boot_copied itself here, and the hook would then call itself without end.
    program_boot_copied = entry.on_boot_copied;
    entry.on_boot_copied = boot_copied;
    dideve::register_game(entry);
    // The import names the game by its id, so it follows register_game. Code 2 tells this failure
    // from a display list's 1.
    if (import_rom(app_folder / "cartridge.z64", quarn::game_id) != dideve::RomValidationError::Good) {
        std::fprintf(stderr, "[headless] the cartridge was not stored\n");
        std::_Exit(2);
    }
    quarn::register_overlays();
    if (seeing != nullptr)
        seeing->prepare();
    divederirid::set_pacing(divederirid::Pacing::game);

    dideve::Version version;
    dideve::Version::from_string(quarn::version_string, version);
    const dideve::rsp::callbacks_t rsp{quarn::get_rsp_microcode};
    const divederirid::renderer::callbacks_t renderer{seeing != nullptr ? seeing->create_renderer : no_picture,
                                                      nullptr};
    const divederirid::audio_callbacks_t audio = hear_output(hearing);
    const divederirid::input::callbacks_t input{poll, read_pad, nullptr, connected};
    const divederirid::gfx_callbacks_t gfx{nullptr, nullptr, nullptr};
    const divederirid::events::callbacks_t events{};
    const divederirid::error_handling::callbacks_t errors{report_error};
    const divederirid::threads::callbacks_t threads{quarn::get_game_thread_name};
    // The game is asked for from a second thread because start occupies this one. The join
    // afterwards is needed, as destroying a joinable std::thread terminates the process.
    std::thread launcher([] { dideve::start_game(quarn::game_id, ""); });
    dideve::start(version, {&window_stand_in, nullptr}, rsp, renderer, audio, input, gfx, events, errors, threads);
    launcher.join();
}

} // namespace match_test
