// The arguments a restart gives the new process.
#include <devices/relaunch.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quarn::devices::RelaunchTo;

namespace {

struct RelaunchCase {
    std::vector<std::string> arguments;
    RelaunchTo where;
    std::vector<std::string> expected;
};

// A "--game" goes together with the word after it, so the four words of the last case all drop
// out; RelaunchTo::Game then adds one pair at the end, even to an empty list.
TEST(Relaunch, TheGameArgumentIsMovedToTheEndOrDropped) {
    const std::vector<RelaunchCase> cases = {
        {{"--game", "quarn2026", "--import-rom", "/roms/my rom.z64"},
         RelaunchTo::Game,
         {"--import-rom", "/roms/my rom.z64", "--game", "quarn2026"}},
        {{"--game", "quarn2026"}, RelaunchTo::Launcher, {}},
        {{}, RelaunchTo::Game, {"--game", "quarn2026"}},
        // A "--game" with nothing after it is an argument like any other.
        {{"--exit-after-import", "--game"}, RelaunchTo::Launcher, {"--exit-after-import", "--game"}},
        {{"--game", "other", "--game", "again"}, RelaunchTo::Game, {"--game", "quarn2026"}},
    };
    for (const RelaunchCase& test : cases) {
        // The program's path leads, as in a real argv, and is in no expected list. All texts are
        // in place before pointers are taken, since a growing vector would leave them dangling.
        std::vector<std::string> texts{"/opt/velmor/velmor"};
        texts.insert(texts.end(), test.arguments.begin(), test.arguments.end());
        std::vector<char*> argv;
        for (std::string& text : texts) {
            argv.push_back(text.data());
        }
        // No count is passed, so this null marks the end.
        argv.push_back(nullptr);
        EXPECT_EQ(quarn::devices::relaunch_arguments(argv.data(), test.where), test.expected);
    }
}

} // namespace
