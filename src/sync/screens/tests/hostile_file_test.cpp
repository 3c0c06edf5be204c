// Files that are no saves file, picked in the dialog or handed over by
// another app: each is refused with the reader's sentence while nothing in
// the app folder changes, and none can hold the screens.
#include "screens_fixture.hpp"

#include "screens_state.hpp"

#include <sync_screens/save_sync_screens.hpp>

#include "sync_environment.hpp"

#include <sync/bundle.hpp>
#include <sync/files.hpp>

#include <velmor_test/zip_writer.hpp>

#include <filesystem>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

namespace screens_test {
namespace {

namespace fs = std::filesystem;
namespace screens = quarn::sync_screens;

// Every file of the folder with its bytes.
std::map<std::string, quarn::savesync::Bytes> contents(const fs::path& folder) {
    // Keyed by path, so two snapshots are equal only when the same files hold the same bytes; the
    // order of the walk doesn't matter. Folders, pipes and other entries that aren't regular files
    // are left out.
    std::map<std::string, quarn::savesync::Bytes> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            found[entry.path().string()] = quarn::savesync::read_file(entry.path());
    return found;
}

class HostileFile : public Screens {};

TEST_F(HostileFile, EachIsRefusedAndNothingChanges) {
    game_saves('b', sync_test::pak_with({}, 1));
    end_run();
    // These files must stay out of config('b'): hostile.qzsave is written there after the snapshot
    // below and would otherwise count as a change.
    const fs::path outside = folder_ / "outside";
    fs::create_directories(outside);
    const fs::path fifo = outside / "pipe.qzsave";
    // Nobody ever writes to this pipe, so a plain blocking open for reading would wait for good
    // and the test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path huge = outside / "huge.qzsave";
    sync_test::write_file(huge, {'P', 'K'});
    // Growing the file to 209,715,200 bytes fills it with zeros after the leading "PK", so size is
    // the reason it is refused.
    fs::resize_file(huge, 200ull * 1024 * 1024);
    // A link's target needn't exist yet, so loop_a dangles until loop_b points back at it. From
    // then on, resolving either one fails.
    fs::create_symlink(outside / "loop_b.qzsave", outside / "loop_a.qzsave");
    fs::create_symlink(outside / "loop_a.qzsave", outside / "loop_b.qzsave");
    const fs::path garbage = outside / "garbage.qzsave";
    sync_test::write_file(garbage, {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});

    struct Case {
        const char* name;
        fs::path path;
        const char* sentence;
    };
    const std::vector<Case> cases{
        {"a directory", outside, "That file couldn't be read."},
        {"a FIFO", fifo, "That file couldn't be read."},
        {"200 MB", huge, "That file is too large to be a Velmor saves file."},
        {"a symlink loop", outside / "loop_a.qzsave", "That file couldn't be read."},
        {"missing", outside / "gone.qzsave", "That file couldn't be read."},
    };
    // Taken once the setup has finished and compared once after both loops, so a change made by a
    // single case is enough to fail the test.
    const auto before = contents(config('b'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quarn::save_sync_open_file(c.path);
        EXPECT_EQ(page(), screens::info);
        EXPECT_EQ(screens::st.title, "Can't import these saves");
        EXPECT_EQ(screens::st.body, std::string(c.sentence) + "\n\nNothing was changed.");
        // Closing the page between cases means the next info page can't be one left over from the
        // last refusal.
        press("OK");
        EXPECT_EQ(page(), screens::none);
    }
    // Files the reader refuses: the screens say its sentence.
    const std::vector<std::pair<const char*, quarn::savesync::Bytes>> bundles{
        {"not a zip", quarn::savesync::read_file(garbage)},
        {"a path that climbs", velmor_test::make_forged_zip("a/../b", {'x'}, 1, false)},
        {"1 KiB stated, 10 MiB inflated",
         velmor_test::make_forged_zip("saves/x", quarn::savesync::Bytes(10 << 20, 0), 1024, true)},
        {"no manifest", velmor_test::make_zip({{"saves/original/quarn2000_pak1.mpk", {1, 2, 3}}})},
    };
    for (const auto& [name, bytes] : bundles) {
        SCOPED_TRACE(name);
        const fs::path file = outside / "hostile.qzsave";
        sync_test::write_file(file, bytes);
        // The reader is asked first, with the same bytes, and its message becomes the expected
        // text. The wording may change freely, but the screens must repeat it exactly; an empty
        // message stops the test, since it would explain nothing to the user.
        const quarn::savesync::Plan refused = quarn::savesync::read_bundle(screens::env(), bytes);
        ASSERT_FALSE(refused.ok);
        ASSERT_FALSE(refused.message.empty());
        // There is no tick() before the checks, so the refusal has to be in the state when this
        // call returns.
        quarn::save_sync_open_file(file);
        EXPECT_EQ(screens::st.title, "Can't import these saves");
        EXPECT_EQ(screens::st.body, refused.message + "\n\nNothing was changed.");
        press_back();
    }
    EXPECT_EQ(contents(config('b')), before);
}

} // namespace
} // namespace screens_test
