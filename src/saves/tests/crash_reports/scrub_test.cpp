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
        {"[sync] access_token=at-551 sent", "[sync] access_token=<secret> sent"},
        {"{\"refresh_token\": \"rt-7720\"}", "{\"refresh_token\": \"<secret>\"}"},
        {"client_secret: cs-0413", "client_secret: <secret>"},
        {"[cloud] code 7K3M9Q2RTV8W4XZ5HJ6N0PBD", "[cloud] code <secret>"},
        {"[cloud] code 7K3M-9Q2R-TV8W-4XZ5-HJ6N-0PBD joined", "[cloud] code <secret> joined"},
        {"[pads] open http://192.168.1.20:8017/?g=9f3ab2c4d5e6f708 now",
         "[pads] open http://<address>:8017/?g=<secret> now"},
        {"peer fe80::1c2d:3e4f joined", "peer <address> joined"},
        {"peer 2001:0db8:85a3:0000:0000:8a2e:0370:7334 joined", "peer <address> joined"},
        {"wifi 3c:22:fb:91:0a:7e up", "wifi <address> up"},
        {"wifi 3C-22-FB-91-0A-7E up", "wifi <address> up"},
        {"mail from ann.lee+quarn@example.co.uk ok", "mail from <e-mail> ok"},
        {"opened /home/ann lee/x", "opened ~/x"},
        {"opened C:\\Users\\Ann Lee\\AppData\\log", "opened ~\\AppData\\log"},
        {"from /home/zed and more", "from ~ and more"},
        {"[log] 12:30:45 quarn::savestate::tick std::vector", "[log] 12:30:45 quarn::savestate::tick std::vector"},
        {"nothing personal here", "nothing personal here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrub(c.line), c.scrubbed) << c.line;

    const char* planted[] = {"annika",  "bartholomew", "zed",     "ann\\",    "Quarn 2000", "season.QZPAK",
                             "192.168", "abcDEF",      "s3cr3t",  "hunter22", "k-9981",     "pa55word",
                             "at-551",  "rt-7720",     "cs-0413", "7K3M",     "9f3ab2",     "fe80",
                             "8a2e",    "3c:22",       "3C-22",   "ann.lee",  "ann lee",    "Ann Lee"};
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

// The patterns look at every position of a line: a long line holding each
// of their signs is scrubbed like a short one.
TEST_F(CrashReportTest, LongLinesAreScrubbedWhole) {
    std::string line(40000, 'a');
    for (size_t at = 1000; at < line.size(); at += 1000)
        line[at] = ":@-/"[at / 1000 % 4];
    EXPECT_EQ(scrub(line), line);
    EXPECT_EQ(scrub(line + " peer 10.0.0.7"), line + " peer <address>");
}

TEST(CrashReportText, ReplaceAllScansOnAfterEachReplacement) {
    std::string text = "aaa";
    quarn::crash_report::replace_all(text, "a", "aa");
    EXPECT_EQ(text, "aaaaaa");
    quarn::crash_report::replace_all(text, "", "x");
    EXPECT_EQ(text, "aaaaaa");
}

} // namespace
