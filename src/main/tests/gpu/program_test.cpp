#include "../rom_files.hpp"
#include "../test_rom.hpp"
#include "program_run.hpp"

#include <velmor/build_info.hpp>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace fs = std::filesystem;
using quarn_test::make_test_rom;
using quarn_test::Program;
using quarn_test::read_text;

namespace {

const char* const stored_rom = "quarn2000.n64.us.1.1.z64";

class RealProgram : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-program-" + std::to_string(::getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "in");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path input(const char* name) const { return folder_ / "in" / name; }

    fs::path folder_;
};

// The whole start: folders and log made, the last run's log kept, the
// window up, the game started by "--game", and the test quit ending the
// process with status 0.
TEST_F(RealProgram, StartsOpensTheWindowAndQuitsCleanly) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(input("game.z64"), make_test_rom());
    const auto import = program.run({"--import-rom", input("game.z64").string(), "--exit-after-import"}, {});
    ASSERT_TRUE(import.exited_with(0)) << import.terminal;
    EXPECT_TRUE(fs::exists(program.app_folder() / stored_rom));

    const auto run = program.run({"--game", "quarn2026"}, {{"QUARN_TEST_QUIT_AFTER", "0.5"}});
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(program.app_folder() / "quarn.log");
    for (const char* line :
         {"[log] app 1.0.5 started", "SDL Video Driver: ", "[window] shown",
          "[test] QUARN_TEST_QUIT_AFTER: quitting as the Quit button does\n", "[quit] the process ends\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
        EXPECT_NE(run.terminal.find(line), std::string::npos) << line << "\n" << run.terminal;
    }
    EXPECT_NE(read_text(program.app_folder() / "quarn.prev.log").find("--import-rom"), std::string::npos);
}

// Controllers at start: the development virtual pads are plugged in by the
// program's own controller step and take the first free ports in order.
TEST_F(RealProgram, VirtualPadsTakeTheFirstPorts) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(input("game.z64"), make_test_rom());
    ASSERT_TRUE(program.run({"--import-rom", input("game.z64").string(), "--exit-after-import"}, {}).exited_with(0));

    const auto run =
        program.run({"--game", "quarn2026"}, {{"QUARN_VIRTUAL_PADS", "2"}, {"QUARN_TEST_QUIT_AFTER", "1"}});
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(program.app_folder() / "quarn.log");
    for (const char* line :
         {"\"Quarn virtual pad 1\" connected: player 1\n", "\"Quarn virtual pad 2\" connected: player 2\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
}

// The game itself: the boot code on the console threads brings up memory,
// the scheduler and the system thread, starts the audio thread and loads the
// main segment; the process manager paces frames by the system thread's
// ticks and starts the game's first process, whose start-up checks pass and
// which loads the front-end overlay (the log tells the load) and starts the
// front end's entry process. Meanwhile the audio thread's buffers reach the audio
// output, built only as fast as the output plays them, so that none is
// dropped. A quit request then ends the program with status 0.
TEST_F(RealProgram, BootCodeRunsTheProcessManagerToTheFirstProcess) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(input("game.z64"), make_test_rom());
    ASSERT_TRUE(program.run({"--import-rom", input("game.z64").string(), "--exit-after-import"}, {}).exited_with(0));

    const fs::path log_path = program.app_folder() / "quarn.log";
    const fs::path dump_path = folder_ / "audio.raw";
    const std::string front_end_loaded = "[quarn] loaded ovl_b (ROM 0xDE350 -> 0x802EFE70)\n";
    // Two seconds of float stereo at the output's 48000 Hz: long enough for
    // buffers built faster than they play to pass the output's queue limit.
    constexpr std::uintmax_t dump_bytes = 2 * 48000 * 8;
    auto dumped = [&] {
        std::error_code missing;
        const std::uintmax_t size = fs::file_size(dump_path, missing);
        return !missing && size >= dump_bytes;
    };
    const auto run = program.run({"--game", "quarn2026"}, {{"QUARN_AUDIO_DUMP", dump_path.string()}}, [&](pid_t child) {
        velmor_test::wait_until(
            [&] { return read_text(log_path).find(front_end_loaded) != std::string::npos && dumped(); },
            program.progress());
        ::kill(child, SIGTERM);
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(log_path);
    for (const char* line :
         {"[quarn] loaded main (ROM 0x2FC20 -> 0x80248F00)\n", front_end_loaded.c_str(), "[quit] the process ends\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_TRUE(dumped()) << log;
    EXPECT_EQ(log.find("[audio] host queue over"), std::string::npos) << log;
}

// The Controller Pak at start: the controller start-up finds a pak on the
// first virtual pad and opens it through the game's pak calls, which create
// a blank pak file in the saves folder; the library's first write keeps a
// history copy of it. The next start loads that file and keeps it as its
// last launch state.
TEST_F(RealProgram, ControllerStartUpOpensThePakFile) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(input("game.z64"), make_test_rom());
    ASSERT_TRUE(program.run({"--import-rom", input("game.z64").string(), "--exit-after-import"}, {}).exited_with(0));

    const fs::path log_path = program.app_folder() / "quarn.log";
    const fs::path pak = program.app_folder() / "saves" / "original" / "quarn2000_pak1.mpk";
    const auto run_until = [&](const std::string& line) {
        const auto run = program.run({"--game", "quarn2026"}, {{"QUARN_VIRTUAL_PADS", "1"}}, [&](pid_t child) {
            velmor_test::wait_until([&] { return read_text(log_path).find(line) != std::string::npos; },
                                    program.progress());
            ::kill(child, SIGTERM);
        });
        EXPECT_TRUE(run.exited_with(0)) << run.terminal;
        const std::string log = read_text(log_path);
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    };
    run_until("(before a write: Empty pak)\n");
    EXPECT_NE(read_text(log_path).find("[pak] created blank pak " + pak.string() + "\n"), std::string::npos);
    EXPECT_EQ(fs::file_size(pak), 32768u);
    EXPECT_FALSE(fs::is_empty(pak.parent_path() / "pak_history"));
    // The next start keeps the pak as it launched beside it; the game may
    // write the pak again before that run is ended.
    const auto launched = quarn_test::read_file_bytes(pak);
    run_until("[pak] loaded " + pak.string() + " (Empty pak)\n");
    EXPECT_EQ(quarn_test::read_file_bytes(pak.string() + ".bak"), launched);
}

// A reset asked for in the last run is carried out at start, before
// anything reads settings or saves: the saves go, the ROM and the log stay.
TEST_F(RealProgram, AResetMarkerIsCarriedOutAtStart) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(input("game.z64"), make_test_rom());
    ASSERT_TRUE(program.run({"--import-rom", input("game.z64").string(), "--exit-after-import"}, {}).exited_with(0));
    fs::create_directories(program.app_folder() / "saves" / "original");
    std::ofstream(program.app_folder() / "saves" / "original" / "quarn2000_pak1.mpk") << "pak";
    std::ofstream(program.app_folder() / "reset_pending") << "reset keep_rom=1\n";

    const auto run = program.run({"--game", "quarn2026"}, {{"QUARN_TEST_QUIT_AFTER", "0.5"}});
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(program.app_folder() / "quarn.log");
    for (const std::string& line :
         {std::string("[reset] start: reset keep_rom=1\n"), std::string("[reset] kept the ROM ") + stored_rom + "\n",
          std::string("[reset] done (start)\n")}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_LT(log.find("[reset] done (start)"), log.find("[window] shown"));
    EXPECT_NE(read_text(program.app_folder() / "saves" / "original" / "quarn2000_pak1.mpk"), "pak")
        << "the game may have started a blank pak since";
    EXPECT_FALSE(fs::exists(program.app_folder() / "reset_pending"));
    EXPECT_TRUE(fs::exists(program.app_folder() / stored_rom));
}

// Every development switch at once: the scripted input, the live command
// file (which reads and writes console RAM and then quits the program), the
// monitor and its dump, the expiry notice, the capture event log and the
// engine folder.
TEST_F(RealProgram, DevelopmentSwitchesStartAndQuitCleanly) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(input("game.z64"), make_test_rom());
    ASSERT_TRUE(program.run({"--import-rom", input("game.z64").string(), "--exit-after-import"}, {}).exited_with(0));

    // Lines already in the file are passed over from the end.
    const fs::path live = folder_ / "live.txt";
    std::ofstream(live) << "QUIT\n";
    const fs::path log_path = program.app_folder() / "quarn.log";
    const std::string monitor_report = "s] --- sc_wake=";
    const auto wait_for = [&](const std::string& text) {
        velmor_test::wait_until([&] { return read_text(log_path).find(text) != std::string::npos; },
                                program.progress());
    };
    const auto run = program.run({"--game", "quarn2026"},
                                 {{"QUARN_INPUT", "2 START;2.5 A 0.5;3 P2:B"},
                                  {"QUARN_INPUT_LIVE", live.string()},
                                  {"QUARN_INPUT_LIVE_FROM_END", "1"},
                                  {"QUARN_MONITOR", "0.5"},
                                  {"QUARN_MONITOR_THREADS", "1"},
                                  {"QUARN_DUMP_RDRAM_AT", "0.2"},
                                  {"QUARN_TEST_EXPIRES_IN_DAYS", "1"},
                                  {"QUARN_CAPTURE_EVENTS", (folder_ / "events.jsonl").string()},
                                  {"QUARN_EXPERIENCE_DIR", (folder_ / "engine").string()}},
                                 [&](pid_t) {
                                     // The first report comes half a second in, or later on a busy
                                     // machine: its time is not what is tested.
                                     wait_for(monitor_report);
                                     wait_for("[mon] dumped RDRAM to ");
                                     std::ofstream(live, std::ios::app)
                                         << "POKE32 0x80000400 0x1234\nPEEK 0x80000400 2\n";
                                     wait_for("[peek] 80000400: ");
                                     std::ofstream(live, std::ios::app) << "QUIT\n";
                                 });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(log_path);
    for (const std::string& line :
         {std::string("[install] QUARN_TEST_EXPIRES_IN_DAYS=1\n"), "[input] live input from " + live.string() + "\n",
          std::string("[input] 3 scripted input event(s)\n"), monitor_report,
          "[mon] dumped RDRAM to " + (program.app_folder() / "dumps" / "rdram_2").string() + ".bin",
          std::string("[dev] POKE32 80000400 = 1234\n"), std::string("[peek] 80000400: 00001234 "),
          std::string("[status] This install expires tomorrow: Your saves stay. "),
          std::string("[quit] the process ends\n")}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    EXPECT_TRUE(fs::exists(program.app_folder() / "dumps" / "rdram_2.bin"));
    EXPECT_EQ(log.find("[input] live command file"), std::string::npos) << "the file was accepted";
}

// Asked for its usage or its version the program prints it and ends with
// 0, having made no folder, log or window; the question counts wherever it
// stands, but not as the path of "--import-rom".
TEST_F(RealProgram, UsageAndVersionAreAnsweredWithoutAStart) {
    const Program program(VELMOR_PROGRAM, folder_);
    const auto usage = program.run({"--game", "quarn2026", "--help"}, {});
    EXPECT_TRUE(usage.exited_with(0)) << usage.terminal;
    for (const char* option :
         {"--game quarn2026 ", "--import-rom FILE ", "--exit-after-import ", "--help ", "--version "}) {
        EXPECT_NE(usage.terminal.find(std::string("\n  ") + option), std::string::npos) << option << usage.terminal;
    }
    const auto version = program.run({"--version"}, {});
    EXPECT_TRUE(version.exited_with(0)) << version.terminal;
    EXPECT_EQ(version.terminal, std::string("Velmor 2027 1.0.5 (build ") + velmor::build::number_text + ", revision " +
                                    velmor::build::revision + ")\n");
    EXPECT_FALSE(fs::exists(program.app_folder())) << "nothing was written for a question";

    const auto import = program.run({"--import-rom", "--help", "--exit-after-import"}, {});
    EXPECT_TRUE(import.exited_with(1)) << import.terminal;
    EXPECT_NE(import.terminal.find("--import-rom --help: "), std::string::npos) << import.terminal;
}

TEST_F(RealProgram, ImportOutcomes) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(input("game.z64"), make_test_rom());
    quarn_test::write_bytes(input("other.z64"), make_test_rom(0, "othergame"));
    quarn_test::write_bytes(input("copy.z64"), make_test_rom(9));
    quarn_test::write_bytes(input("letter.txt"), std::vector<uint8_t>(300, 'a'));
    quarn_test::write_zip(input("game.zip"), {{"notes.txt", {'h', 'i'}}, {"GAME.Z64", make_test_rom()}});
    quarn_test::write_zip(input("damaged.zip"), {{"game.z64", make_test_rom()}});
    std::vector<uint8_t> damaged = quarn_test::read_file_bytes(input("damaged.zip"));
    for (size_t i = 60; i < 90; i++) {
        damaged[i] ^= 0x5A;
    }
    quarn_test::write_bytes(input("damaged.zip"), damaged);

    struct Case {
        const char* file;
        int status;
        const char* text;
    };
    const Case cases[] = {
        {"letter.txt", 1, "That isn't an N64 ROM. Pick the game's .z64, .n64 or .v64 file, or a .zip holding one."},
        {"damaged.zip", 1, "Couldn't read that file. Check it isn't empty and that the app may open it."},
        {"other.z64", 1, "That's an N64 ROM, but not Ostrel Quarn 2000."},
        {"copy.z64", 1,
         "That's Ostrel Quarn 2000, but not the USA v1.1 copy Velmor plays: it may be another version or region, "
         "damaged, or modified."},
        {"game.zip", 0, "ok, stored"},
        {"game.z64", 0, "ok, stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove(program.app_folder() / stored_rom);
        const std::string argument = input(c.file).string();
        const auto run = program.run({"--import-rom", argument, "--exit-after-import"}, {});
        EXPECT_TRUE(run.exited_with(c.status)) << run.terminal;
        const std::string line = "--import-rom " + argument + ": " + c.text + "\n";
        EXPECT_NE(run.terminal.find(line), std::string::npos) << run.terminal;
        EXPECT_NE(read_text(program.app_folder() / "quarn.log").find(line), std::string::npos);
        EXPECT_EQ(fs::exists(program.app_folder() / stored_rom), c.status == 0);
        EXPECT_EQ(run.terminal.find("[window]"), std::string::npos) << "an import run opens no window";
    }

    // A path with nothing at it is named, not taken for an empty file.
    const std::string missing = input("missing.z64").string();
    const auto gone = program.run({"--import-rom", missing, "--exit-after-import"}, {});
    EXPECT_TRUE(gone.exited_with(1)) << gone.terminal;
    EXPECT_NE(gone.terminal.find("--import-rom " + missing + ": There's no file at " + missing + ".\n"),
              std::string::npos)
        << gone.terminal;

    // The product build here carries no ROM hash: it takes no image for the
    // game, and says that the build, not the file, is at fault.
    const Program product(VELMOR_PROGRAM, folder_ / "product");
    const auto run = product.run({"--import-rom", input("game.z64").string(), "--exit-after-import"}, {});
    EXPECT_TRUE(run.exited_with(1)) << run.terminal;
    EXPECT_NE(run.terminal.find("--import-rom " + input("game.z64").string() +
                                ": This build of Velmor can't verify any ROM: it was built without the accepted "
                                "ROM's hash, so your file may well be the right one. A build gets the hash through "
                                "its VELMOR_ROM_HASH setting (see the README).\n"),
              std::string::npos)
        << run.terminal;
}

// Files that are no readable ROM are refused with the unreadable text at
// once (nothing waits on a FIFO or reads a device without end), and the ROM
// stored before stays as it was.
TEST_F(RealProgram, OddFilesLeaveTheStoredRomAsItWas) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(input("game.z64"), make_test_rom());
    ASSERT_TRUE(program.run({"--import-rom", input("game.z64").string(), "--exit-after-import"}, {}).exited_with(0));
    const std::vector<uint8_t> stored = quarn_test::read_file_bytes(program.app_folder() / stored_rom);
    fs::create_directory(input("folder.z64"));
    ASSERT_EQ(::mkfifo(input("fifo.z64").c_str(), 0600), 0);
    quarn_test::write_zip_with_bad_checksum(input("checksum.zip"), make_test_rom());

    for (const fs::path& path :
         {input("folder.z64"), input("fifo.z64"), fs::path("/dev/zero"), input("checksum.zip")}) {
        SCOPED_TRACE(path);
        const auto run = program.run({"--import-rom", path.string(), "--exit-after-import"}, {});
        EXPECT_TRUE(run.exited_with(1)) << run.terminal;
        const std::string line = "--import-rom " + path.string() +
                                 ": Couldn't read that file. Check it isn't empty and that the app may "
                                 "open it.\n";
        EXPECT_NE(run.terminal.find(line), std::string::npos) << run.terminal;
        EXPECT_EQ(quarn_test::read_file_bytes(program.app_folder() / stored_rom), stored);
    }
}

// A folder under the stored ROM's name and under "controls.json", or a
// controls file nested a million levels deep, does not stop the start: the
// window comes up, a quit request ends the program with 0, the folders are
// left as they were and the file is kept aside.
TEST_F(RealProgram, OddFilesUnderStoredNamesDoNotStopTheStart) {
    const Program program(VELMOR_PROGRAM, folder_);
    const fs::path app = program.app_folder();
    const std::string deep = "{\"keyboard\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"folders",
         [&] {
             fs::create_directories(app / stored_rom);
             fs::create_directories(app / "controls.json");
         }},
        {"deep controls", [&] { std::ofstream(app / "controls.json") << deep; }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(app);
        fs::create_directories(app);
        make();
        const fs::path log_path = app / "quarn.log";
        const auto run = program.run({}, {}, [&](pid_t child) {
            velmor_test::wait_until([&] { return read_text(log_path).find("[window] shown") != std::string::npos; },
                                    program.progress());
            ::kill(child, SIGTERM);
        });
        EXPECT_TRUE(run.exited_with(0)) << run.terminal;
        EXPECT_EQ(read_text(log_path).find("[crash]"), std::string::npos) << read_text(log_path);
        if (fs::is_directory(app / "controls.json")) {
            EXPECT_TRUE(fs::is_directory(app / stored_rom));
            continue;
        }
        // The file that could not be read is kept whole under a name that
        // says so.
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(app))
            if (entry.path().filename().string().starts_with("controls.json.unreadable-"))
                kept.push_back(read_text(entry.path()));
        EXPECT_EQ(kept, std::vector<std::string>{deep});
    }
}

// A terminal closed while the program runs (here: before it starts) ends
// nothing: the output goes on into the log and the ROM is stored.
TEST_F(RealProgram, ClosedTerminalDoesNotEndTheImport) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    quarn_test::write_bytes(input("game.z64"), make_test_rom());
    const std::string argument = input("game.z64").string();
    const auto run =
        program.run({"--import-rom", argument, "--exit-after-import"}, {}, {}, quarn_test::Terminal::Closed);
    EXPECT_TRUE(run.exited_with(0)) << "wait status " << run.wait_status;
    EXPECT_EQ(quarn_test::read_file_bytes(program.app_folder() / stored_rom), make_test_rom());
    EXPECT_NE(read_text(program.app_folder() / "quarn.log").find("--import-rom " + argument + ": ok, stored\n"),
              std::string::npos);
}

// The product program without a stored ROM: a quit request (SDL turns a
// terminate signal into one, as it does a window close) ends it with 0.
TEST_F(RealProgram, QuitRequestEndsTheProductProgramWithZero) {
    const Program program(VELMOR_PROGRAM, folder_);
    const fs::path log_path = program.app_folder() / "quarn.log";
    const auto run = program.run({}, {}, [&](pid_t child) {
        velmor_test::wait_until([&] { return read_text(log_path).find("[window] shown") != std::string::npos; },
                                program.progress());
        ::kill(child, SIGTERM);
    });
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    const std::string log = read_text(log_path);
    EXPECT_NE(log.find("[quit] the process ends\n"), std::string::npos);
    // The controller database ships beside the program.
    EXPECT_EQ(log.find("Failed to load controller mappings"), std::string::npos) << log;
}

// A crash writes its signal and call stack to the log before the process
// dies of the signal.
TEST_F(RealProgram, CrashLeavesSignalAndStackInTheLog) {
    const Program program(VELMOR_PROGRAM, folder_);
    const fs::path log_path = program.app_folder() / "quarn.log";
    const auto run = program.run({}, {}, [&](pid_t child) {
        velmor_test::wait_until([&] { return read_text(log_path).find("[window] shown") != std::string::npos; },
                                program.progress());
        ::kill(child, SIGSEGV);
    });
    ASSERT_TRUE(WIFSIGNALED(run.wait_status)) << run.terminal;
    EXPECT_EQ(WTERMSIG(run.wait_status), SIGSEGV);
    const std::string log = read_text(log_path);
    const size_t crash = log.find("[crash] signal 11 (Segmentation fault). Call stack:\n");
    ASSERT_NE(crash, std::string::npos) << log;
    EXPECT_NE(log.find("velmor(", crash), std::string::npos) << "frames of the program itself\n" << log;
    EXPECT_NE(log.find("[crash] no game memory yet\n", crash), std::string::npos) << log;
}

} // namespace

// A "portable.txt" in the working folder keeps the program's files there,
// whatever APP_FOLDER_PATH says.
TEST_F(RealProgram, PortableMarkerKeepsTheAppFolderInTheWorkingFolder) {
    const Program program(VELMOR_TEST_PROGRAM, folder_);
    const fs::path portable = folder_ / "portable";
    fs::create_directories(portable);
    std::ofstream(portable / "portable.txt") << "";
    const fs::path previous = fs::current_path();
    fs::current_path(portable);
    const auto run = program.run({"--import-rom", input("missing.z64").string(), "--exit-after-import"}, {});
    fs::current_path(previous);
    EXPECT_TRUE(WIFEXITED(run.wait_status)) << run.terminal;
    EXPECT_TRUE(fs::exists(portable / "quarn.log"));
    EXPECT_FALSE(fs::exists(program.app_folder() / "quarn.log"));
}
