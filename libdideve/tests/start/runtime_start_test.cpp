// The runtime's start from the application's callbacks to the game's entry
// and back out at quit. Each scenario runs in a process of its own (the
// runtime starts once per process), through the death-test machinery.
#include <dideve/current_game.hpp>
#include <divederirid/game_status.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/overlays.hpp>
#include <dideve/rom.hpp>
#include <dideve/runtime_start.hpp>
#include <dideve/save_memory.hpp>
#include <divederirid/threads.hpp>

#include <velmor_test/recording_renderer.hpp>
#include <velmor_test/synthetic_rom.hpp>
#include <velmor_test/synthetic_sections.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using dideve::memory::word;

namespace {

constexpr const char* game_id = "velmor.start.game";
constexpr uint32_t entry_vram = 0x80000400;
constexpr std::size_t rom_size = 0x102000;

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "start scenario failed: %s\n", what);
        std::_Exit(1);
    }
}

std::atomic<int> entry_calls{0};
std::atomic<int> boot_copied_calls{0};
std::atomic<int> windows_created{0};
std::atomic<int> gfx_updates{0};
int gfx_data = 0;
int window = 0;

void boot_function(uint8_t*, dideve_context*) {}

void on_boot_copied(uint8_t* rdram, dideve_context*) {
    boot_copied_calls++;
    require(word(rdram, 0x80000318) == 0x800000, "boot words are written before the boot hook");
}

// The game: checks what the start prepared, then quits as the user would.
void game_entry(uint8_t* rdram, dideve_context* ctx) {
    entry_calls++;
    const std::vector<uint8_t> rom = velmor_test::make_synthetic_rom(rom_size);
    const uint32_t first_word = static_cast<uint32_t>(rom[0x1000]) << 24 | static_cast<uint32_t>(rom[0x1001]) << 16 |
                                static_cast<uint32_t>(rom[0x1002]) << 8 | rom[0x1003];
    const uint32_t last = 0x100FFC;
    const uint32_t last_word = static_cast<uint32_t>(rom[last]) << 24 | static_cast<uint32_t>(rom[last + 1]) << 16 |
                               static_cast<uint32_t>(rom[last + 2]) << 8 | rom[last + 3];
    require(word(rdram, entry_vram) == first_word, "boot code copied to the entry");
    require(word(rdram, entry_vram + 0xFFFFC) == last_word, "the whole megabyte copied");
    require(word(rdram, 0x80000300) == 1 && word(rdram, 0x80000308) == 0xB0000000 && word(rdram, 0x8000030C) == 0,
            "boot words");
    require(get_function(static_cast<int32_t>(entry_vram + 0x10)) == boot_function, "boot section registered");
    require(ctx->f_odd == &ctx->f0.u32h && ctx->fr_mode_flag == 0, "context prepared");
    require(boot_copied_calls == 1, "boot hook called once");
    require(dideve::is_rom_valid(game_id), "stored ROM counted as valid");

    ctx->r4 = 64;
    dideve::overlays::get_base_export("dideve_alloc")(rdram, ctx);
    const auto block = static_cast<uint32_t>(ctx->r2);
    require(block >= 0x81000000 && block < 0xA0000000, "mod heap set up above the mods");
    require(divederirid::get_save_file_path() == dideve::get_config_path() / "saves" / (std::string(game_id) + ".bin"),
            "save memory started for the game");
    require(divederirid::is_game_started(), "game counts as started");
    divederirid::quit();
}

void* create_gfx() { return &gfx_data; }
divederirid::renderer::WindowHandle create_window(void* data) {
    require(data == &gfx_data, "the window gets the gfx data");
    windows_created++;
    return {&window, nullptr};
}
void update_gfx(void* data) {
    require(data == &gfx_data, "updates get the gfx data");
    gfx_updates++;
}

std::shared_ptr<velmor_test::RendererCallLog> renderer_log = std::make_shared<velmor_test::RendererCallLog>();
std::unique_ptr<divederirid::renderer::RendererContext>
create_render_context(uint8_t*, divederirid::renderer::WindowHandle, bool) {
    return std::make_unique<velmor_test::RecordingRendererContext>(
        renderer_log, divederirid::renderer::SetupResult::Success, divederirid::renderer::GraphicsApi::Vulkan);
}

void prepare_config_folder() {
    const fs::path dir = fs::temp_directory_path() / ("velmor-start-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    dideve::register_config_path(dir);
}

// A fresh config folder with the synthetic ROM stored for the test game,
// and the game's entry accepting it, to be completed and registered.
dideve::GameEntry stored_game(const char* display_name) {
    prepare_config_folder();
    const std::vector<uint8_t> rom = velmor_test::make_synthetic_rom(rom_size);
    require(dideve::write_file(dideve::get_config_path() / (std::string(game_id) + ".z64"), rom), "ROM stored");
    dideve::GameEntry entry;
    entry.expected_hash = XXH3_64bits(rom.data(), rom.size());
    entry.display_name = display_name;
    entry.game_id = game_id;
    entry.entry_vram = dideve::sign_extend(entry_vram);
    return entry;
}

void run_start(divederirid::renderer::WindowHandle handle) {
    const dideve::rsp::callbacks_t rsp{};
    divederirid::renderer::callbacks_t renderer{};
    renderer.create_render_context = create_render_context;
    const divederirid::audio_callbacks_t audio{};
    const divederirid::input::callbacks_t input{};
    const divederirid::gfx_callbacks_t gfx{create_gfx, create_window, update_gfx};
    const divederirid::events::callbacks_t events{};
    const divederirid::error_handling::callbacks_t errors{};
    const divederirid::threads::callbacks_t threads{};
    dideve::start(dideve::Version{1, 2, 3, ""}, handle, rsp, renderer, audio, input, gfx, events, errors, threads);
}

void start_scenario() {
    dideve::GameEntry entry = stored_game("Start test");
    entry.header_name = "quarn2k";
    entry.mod_game_id = "velmor.start.mods";
    entry.entry_function = game_entry;
    entry.on_boot_copied = on_boot_copied;
    dideve::register_game(entry);

    velmor_test::SyntheticSections sections;
    sections.add_section(0x1000, entry_vram, 0x1000, {{0x10, boot_function}});
    sections.install();

    // The launcher starts the game a little after the runtime is up.
    std::thread launcher([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        dideve::start_game(game_id, "");
    });
    run_start({});
    launcher.join();
    require(entry_calls == 1, "entry called once");
    require(windows_created == 1, "a window made for the null handle");
    require(gfx_updates > 0, "the UI loop updated the gfx");
    require(dideve::get_project_version().patch == 3, "project version kept");
    std::_Exit(0);
}

// A quit before any start ends the waiting start thread without loading
// anything, and a given window is used as it is.
void quit_before_start_scenario() {
    prepare_config_folder();
    std::thread user([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        divederirid::quit();
    });
    run_start({&window, nullptr});
    user.join();
    require(entry_calls == 0, "no game entered");
    require(windows_created == 0, "no window made for a given handle");
    require(!dideve::is_rom_loaded(), "no ROM loaded");
    require(divederirid::get_game_status() == divederirid::GameStatus::Quit, "status quit");
    std::_Exit(0);
}

// The boot code's way into its threads: the entry creates a console thread
// and starts it from the start thread; the thread's own code then runs with
// its stack and argument, and quits.
constexpr int32_t thread_record_address = static_cast<int32_t>(0x80200000);
constexpr int32_t thread_stack_top = static_cast<int32_t>(0x80210000);
constexpr int32_t thread_argument = 0x1234;

void first_thread(uint8_t* rdram, dideve_context* ctx) {
    require(static_cast<uint32_t>(ctx->r29) == static_cast<uint32_t>(thread_stack_top - 16), "the thread's stack");
    require(static_cast<int32_t>(ctx->r4) == thread_argument, "the thread's argument");
    divederirid::quit();
    pause_self(rdram);
}

void entry_starting_a_thread(uint8_t* rdram, dideve_context*) {
    entry_calls++;
    osCreateThread(rdram, thread_record_address, 1, static_cast<int32_t>(entry_vram + 0x20), thread_argument,
                   thread_stack_top, 10);
    osStartThread(rdram, thread_record_address);
}

void console_threads_scenario() {
    dideve::GameEntry entry = stored_game("Thread test");
    entry.entry_function = entry_starting_a_thread;
    dideve::register_game(entry);
    velmor_test::SyntheticSections sections;
    sections.add_section(0x1000, entry_vram, 0x1000, {{0x20, first_thread}});
    sections.install();

    // Without the thread's code nothing would ever quit: after the patient
    // bound, which only a hang reaches, the scenario fails.
    std::thread([] {
        std::this_thread::sleep_for(velmor_test::patient_timeout);
        require(false, "the console thread never ran its entry");
    }).detach();
    dideve::start_game(game_id, "");
    run_start({});
    require(entry_calls == 1, "entry called once");
    std::_Exit(0);
}

// The user quits while the start is under way (here from the boot hook, the
// last step before mods, heap and save memory): the start ends quietly and
// the game is not entered.
void quit_while_booting(uint8_t*, dideve_context*) { divederirid::quit(); }

void quit_during_start_scenario() {
    dideve::GameEntry entry = stored_game("Quit test");
    entry.entry_function = game_entry;
    entry.on_boot_copied = quit_while_booting;
    dideve::register_game(entry);
    dideve::start_game(game_id, "");
    run_start({});
    require(entry_calls == 0, "no game entered after the quit");
    std::_Exit(0);
}

} // namespace

TEST(RuntimeStartDeathTest, RunsTheGameFromStartToQuit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(start_scenario(), testing::ExitedWithCode(0), "");
}

TEST(RuntimeStartDeathTest, QuitBeforeAnyStartEndsTheRuntime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quit_before_start_scenario(), testing::ExitedWithCode(0), "");
}

// A quit that clears the current game while the start thread has been woken
// but not yet read it must not make the start throw.
TEST(RuntimeStartDeathTest, QuitDuringTheStartDoesNotThrow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            dideve::start_game("velmor.any.game", "");
            divederirid::quit();
            dideve_context context{};
            require(dideve::wait_for_game_started(nullptr, &context), "the start thread ends");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(RuntimeStartDeathTest, ConsoleThreadsOfTheGameRunTheirEntries) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(console_threads_scenario(), testing::ExitedWithCode(0), "");
}

TEST(RuntimeStartDeathTest, QuitWhileTheStartRunsEndsItQuietly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quit_during_start_scenario(), testing::ExitedWithCode(0), "");
}
