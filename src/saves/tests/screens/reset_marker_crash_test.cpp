// A reset marker written while the program is killed at a random moment is
// the old marker or the new one: a cut-short restore marker must never read
// as a reset of everything.
#include "reset_marker.hpp"
#include "screen_fixture.hpp"

#include <saves/reset_screens.hpp>

#include <fstream>
#include <iterator>

namespace screens_test {
namespace {

using ResetMarkerCrash = ScreenTest;

TEST_F(ResetMarkerCrash, AKillDuringAWriteLeavesTheOldOrTheNewMarker) {
    quarn::reset_data_open(false);
    tick();
    const std::string reset = "reset keep_rom=1\n";
    const std::string restore = "restore\n\n";
    ASSERT_TRUE(quarn::write_marker(false));

    paks_test::kill_while_writing(
        30, 120, [](int i) { return quarn::write_marker(i % 2 == 0); },
        [&](int round) {
            std::ifstream in(app() / "reset_pending", std::ios::binary);
            const std::string now{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            ASSERT_TRUE(now == reset || now == restore) << "round " << round << ": \"" << now << "\"";
        });
}

} // namespace
} // namespace screens_test
