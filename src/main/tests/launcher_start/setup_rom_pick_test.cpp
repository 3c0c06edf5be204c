// The setup's ROM step over the program's own ROM store: each file the
// store turns away shows its sentence on the rejection screen, and from the
// fourth failure in a row the note names the right file.
#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "../test_rom.hpp"
#include "kit_fixture.hpp"

#include <quarn/firstrun_services.hpp>
#include <quarn/game_entry.hpp>

#include <dideve/config_path.hpp>
#include <dideve/game_registry.hpp>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using kit_test::screen_parts;
using kit_test::text_of;

const char* const wrong_game = "That's not the right game. Velmor needs Ostrel Quarn 2000 for the N64, USA, v1.1.";
const char* const damaged = "That's Ostrel Quarn 2000, but not the USA v1.1 copy Velmor needs. A different region or "
                            "version won't work, and a damaged file looks the same: try dumping it again.";
const char* const unreadable = "Couldn't read that file. Check it isn't empty and that the app may open it.";

std::string body() {
    std::string text;
    for (const dideveui::Element* line : screen_parts().body_lines)
        text += text_of(line);
    return text;
}

void tick() {
    quarn::builder_update();
    kit_test::frame();
}

void press_first_button() {
    kit_test::click(screen_parts().actions.at(0));
    tick();
    tick();
}

class SetupRomPick : public kit_test::Kit {};

TEST_F(SetupRomPick, EveryRejectedFileShowsTheStoresSentence) {
    quarn_test::TestFolder folder("setup-rom-pick");
    const fs::path app = folder.path() / "app";
    const fs::path picks = folder.path() / "picks";
    fs::create_directories(picks / "a folder.z64");
    dideve::register_config_path(app);
    dideve::register_game(quarn::supported_games().front());
    quarn::install_firstrun_services();

    std::vector<uint8_t> damaged_copy = quarn_test::make_test_rom();
    damaged_copy[damaged_copy.size() / 2] ^= 0x5A;
    quarn_test::write_bytes(picks / "other.z64", quarn_test::make_test_rom(0, "another"));
    quarn_test::write_bytes(picks / "damaged.z64", damaged_copy);
    quarn_test::write_bytes(picks / "notes.z64", {'n', 'o', 't', 'e', 's'});
    // Of two ROMs in a zip the larger is taken: here another game.
    std::vector<uint8_t> larger_other = quarn_test::make_test_rom(0, "another");
    larger_other.resize(larger_other.size() + 4096, 0);
    quarn_test::write_zip(picks / "two.zip", {{"a.z64", quarn_test::make_test_rom()}, {"b.z64", larger_other}});
    ASSERT_EQ(::mkfifo((picks / "pipe.z64").c_str(), 0600), 0);

    struct Pick {
        std::string file;
        const char* sentence;
    };
    const std::vector<Pick> picked = {
        {"other.z64", wrong_game}, {"damaged.z64", damaged},     {"notes.z64", wrong_game},
        {"two.zip", wrong_game},   {"a folder.z64", unreadable}, {"pipe.z64", unreadable},
    };

    quarn::firstrun_start("test", -1);
    tick();
    ASSERT_EQ(text_of(screen_parts().title), "Where do you want to play?");
    press_first_button();
    ASSERT_EQ(text_of(screen_parts().title), "Load your Ostrel Quarn 2000 ROM");
    for (size_t i = 0; i < picked.size(); ++i) {
        ::setenv("QUARN_TEST_PICK", (picks / picked[i].file).c_str(), 1);
        press_first_button();
        EXPECT_EQ(text_of(screen_parts().title), "That ROM didn't work") << picked[i].file;
        EXPECT_EQ(body(), picked[i].sentence) << picked[i].file;
        const std::string note = i + 1 >= 4 ? "The right file is Ostrel Quarn 2000 for the N64, USA, version 1.1." : "";
        EXPECT_EQ(text_of(screen_parts().note), note) << picked[i].file;
    }
    EXPECT_FALSE(fs::exists(app / "quarn2000.n64.us.1.1.z64")) << "nothing was stored";
    ::unsetenv("QUARN_TEST_PICK");
}

} // namespace
