// What a report keeps of a log line: no home folder, user name, secret,
// ROM or pak file name or network address.
#include "crash_fixture.hpp"

namespace {

using quarn::crash_report::scrub;
using saves_test::CrashReportTest;

constexpr char rom_note[] = "(a line naming a ROM or pak file, left out)";

TEST_F(CrashReportTest, PlantedSecretsAndPathsDoNotSurvive) {
    struct Case {
        const char* line;
        const char* scrubbed;
    };
    const Case cases[] = {
        {"[log] app folder /home/annika-q/.local/share/Velmor", "[log] app folder ~/.local/share/Velmor"},
        {"cache in /home/bartholomew/.cache", "cache in ~/.cache"},
        {"[mods] /Users/zed/Library/mods loaded", "[mods] ~/Library/mods loaded"},
        {"opened C:\\Users\\ann\\log", "opened ~\\log"},
        {"opened D:/Users/ann/log", "opened ~/log"},
        {"signed in as annika today", "signed in as <user> today"},
        {"[rom] imported /tmp/Quarn 2000.Z64 fine", "[rom] (a line naming a ROM or pak file, left out)"},
        {"[paks] [season] reading season.QZPAK", "[paks] (a line naming a ROM or pak file, left out)"},
        {"[a]b]c.zip", "[a]b] (a line naming a ROM or pak file, left out)"},
        {"dropped game.n64 here", rom_note},
        {"unzipping rom.zipper is fine", "unzipping rom.zipper is fine"},
        {"peer 192.168.1.20 joined", "peer <address> joined"},
        {"[net] Authorization: Bearer abcDEF.123-xyz", "[net] Authorization: Bearer <secret>"},
        {"[sync] url ?token=s3cr3t&week=4", "[sync] url ?token=<secret>&week=4"},
        {"password: hunter22 kept", "password: <secret> kept"},
        {"{\"api_key\": \"k-9981\"}", "{\"api_key\": \"<secret>\"}"},
        {"GET https://bob:pa55word@season.example/paks/", "GET https://<secret>@season.example/paks/"},
        {"nothing personal here", "nothing personal here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrub(c.line), c.scrubbed) << c.line;

    const char* planted[] = {"annika", "bartholomew", "zed", "ann\\", "Quarn 2000", "season.QZPAK", "192.168",
                             "abcDEF", "s3cr3t", "hunter22", "k-9981", "pa55word"};
    for (const Case& c : cases) {
        const std::string out = scrub(c.line);
        for (const char* secret : planted)
            EXPECT_EQ(out.find(secret), std::string::npos) << secret << " in " << out;
    }
}

TEST_F(CrashReportTest, ShortNamesAndALoneSlashHomeAreLeft) {
    set_env("HOME", "/");
    set_env("USER", "al");
    set_env("LOGNAME", "quinn");
    EXPECT_EQ(scrub("/tmp/al/x"), "/tmp/al/x");
    EXPECT_EQ(scrub("quinn was here"), "<user> was here");
}

TEST(CrashReportText, ReplaceAllScansOnAfterEachReplacement) {
    std::string text = "aaa";
    quarn::crash_report::replace_all(text, "a", "aa");
    EXPECT_EQ(text, "aaaaaa");
    quarn::crash_report::replace_all(text, "", "x");
    EXPECT_EQ(text, "aaaaaa");
}

} // namespace
