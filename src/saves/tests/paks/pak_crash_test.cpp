// A pak file written while the program is killed at a random moment holds
// the old image or the new one, never a mix or a short file.
#include "pak_fixture.hpp"

#include "pak_store.hpp"

namespace paks_test {
namespace {

using PakCrash = PakTest;

TEST_F(PakCrash, AKillDuringAWriteLeavesTheOldOrTheNewFile) {
    Image first = blank_image();
    Image second = blank_image();
    add_note(second, 0, "QUARN", page_run(5, 100));
    std::fill(second.begin() + 0x500, second.end(), 0x5A);
    const fs::path pak = plain_pak();
    fs::create_directories(pak.parent_path());
    ASSERT_TRUE(quarn::pak::write_image(pak, first));

    kill_while_writing(30, 114, [&](int i) { return quarn::pak::write_image(pak, i % 2 == 0 ? second : first); },
                       [&](int round) {
                           const Image now = read_file(pak);
                           ASSERT_TRUE(now == first || now == second)
                               << "round " << round << ": " << now.size() << " bytes";
                           Image read_back;
                           ASSERT_TRUE(quarn::pak::read_image(pak, read_back));
                       });
}

} // namespace
} // namespace paks_test
