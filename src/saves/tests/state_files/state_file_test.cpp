// Save-state files: names, the crash-safe writer, and the reader, which
// takes a file apart only after checking every count, size and place in it.
#include "../support/sample_state.hpp"
#include "engine_fixture.hpp"

#include <saves/slots.hpp>
#include <saves/state_file.hpp>

#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace saves_test {
namespace {

namespace fs = std::filesystem;
using quarn::StateFileError;
using L = SampleLayout;

// Adds a valid file on disk and a way to damage its bytes to the engine fixture. The usual path is
// to write the sample, read its bytes, change a field, write them back and see what the reader
// says.
class StateFile : public EngineTest {
public:
    // Uses EXPECT_TRUE because gtest's ASSERT macros return without a value, which a function
    // returning a path cannot do. A failed write is therefore reported, but the caller carries on.
    fs::path sample_file() {
        const fs::path path = states() / "sample.state";
        EXPECT_TRUE(quarn::write_file_to(sample_snapshot(), path));
        return path;
    }

    // The type of the value decides how many bytes are overwritten, so callers with a field of
    // fixed width name it, as in put<uint32_t>. Copying bytes allows offsets that are not aligned
    // for the type. Nothing checks the range: offset plus the value's size must lie within the
    // vector.
    template <typename Value>
    static void put(std::vector<uint8_t>& bytes, size_t offset, Value value) {
        std::memcpy(bytes.data() + offset, &value, sizeof(value));
    }
};

TEST_F(StateFile, NamesOfSlotsMarksAndTheQuitSave) {
    const int32_t mark = quarn::mark_slot("state_file_names");
    EXPECT_EQ(quarn::state_file(0), states() / "quit.state");
    EXPECT_EQ(quarn::state_file(2), states() / "slot2.state");
    EXPECT_EQ(quarn::state_file(4), states() / "slot4.state");
    EXPECT_EQ(quarn::state_file(mark), states() / "mark-state_file_names.state");
    // A number that mark_slot did not hand out here still gets a file name, a shared one.
    EXPECT_EQ(quarn::state_file(mark + 1000), states() / "mark-unknown.state");
    // The suffix is added to the whole name; the existing extension is not replaced.
    EXPECT_EQ(quarn::with_suffix(states() / "quit.state", ".resuming"), states() / "quit.state.resuming");
    EXPECT_EQ(quarn::file_time(states() / "none.state"), 0);
}

TEST_F(StateFile, AnOlderLayoutsQuickSaveBecomesSlotOne) {
    fs::create_directories(states());
    write_bytes(states() / "quick.state", {1, 2, 3});
    quarn::state_file(2);
    EXPECT_TRUE(fs::exists(states() / "quick.state")) << "only slot 1's name moves it";
    // Asking for the path of slot 1 is what moves the old file, so this lookup changes the folder.
    EXPECT_EQ(quarn::state_file(1), states() / "slot1.state");
    EXPECT_FALSE(fs::exists(states() / "quick.state"));
    EXPECT_EQ(read_bytes(states() / "slot1.state"), (std::vector<uint8_t>{1, 2, 3}));

    // With slot1.state in place, a second quick.state must not replace it.
    write_bytes(states() / "quick.state", {4});
    quarn::state_file(1);
    EXPECT_EQ(read_bytes(states() / "slot1.state"), (std::vector<uint8_t>{1, 2, 3})) << "slot 1's own file stays";
}

TEST_F(StateFile, WrittenAndReadBackWhole) {
    const quarn::Snapshot written = sample_snapshot();
    const fs::path path = sample_file();
    EXPECT_FALSE(fs::exists(quarn::with_suffix(path, ".tmp")));
    // A module is a length word and its name, then a length word and its data. The first has a
    // 12-byte name and no data, hence the lone 4. The four modules together take 80 bytes.
    EXPECT_EQ(fs::file_size(path),
              L::modules + (4 + 12) + 4 + (4 + 14) + (4 + 3) + (4 + 5) + (4 + 2) + (4 + 8) + (4 + 4));

    std::vector<uint8_t> bytes = read_bytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "QRNSTATE");
    uint32_t version;
    std::memcpy(&version, bytes.data() + L::version, 4);
    EXPECT_EQ(version, 3u);
    uint64_t tag;
    std::memcpy(&tag, bytes.data() + L::build_tag, 8);
    EXPECT_EQ(tag, ss_build_tag);

    // Bytes after the last module are not part of the state.
    bytes.insert(bytes.end(), {9, 9, 9});
    write_bytes(path, bytes);
    const quarn::StateFileRead read = quarn::read_state_file(path);
    ASSERT_EQ(read.error, StateFileError::none);
    const quarn::Snapshot& state = read.snapshot;
    EXPECT_TRUE(state.valid);
    EXPECT_EQ(state.ram, written.ram);
    // Compares every byte, padding included, so a field added to the image later is covered
    // without a change here.
    EXPECT_EQ(std::memcmp(&state.self, &written.self, sizeof(resumable::ThreadImage)), 0);
    ASSERT_EQ(state.procs.size(), 2u);
    EXPECT_EQ(std::memcmp(state.procs.data(), written.procs.data(), 2 * sizeof(quarn::ProcessImage)), 0);
    ASSERT_EQ(state.threads.size(), 1u);
    EXPECT_EQ(state.threads[0].entries[0].site, 72u);
    EXPECT_EQ(state.run_queue, written.run_queue);
    EXPECT_EQ(state.overlay, 2);
    EXPECT_EQ(state.stadium, 3);
    ASSERT_EQ(state.modules.size(), 4u);
    EXPECT_EQ(state.modules[3].name, "season32");
    EXPECT_EQ(state.modules[1].data, (quarn::StateBytes{1, 2, 3}));
    EXPECT_EQ(state.taken, 0);
}

// A module count of zero is a complete file, unlike one that ends before the modules it announces.
TEST_F(StateFile, AStateWithoutModulesIsReadable) {
    quarn::Snapshot state = sample_snapshot();
    state.modules.clear();
    ASSERT_TRUE(quarn::write_file_to(state, states() / "bare.state"));
    const quarn::StateFileRead read = quarn::read_state_file(states() / "bare.state");
    EXPECT_EQ(read.error, StateFileError::none);
    EXPECT_TRUE(read.snapshot.modules.empty());
}

// Every field that a damaged or hostile file could set beyond its limits or
// away from its place is refused before anything comes out of the file.
TEST_F(StateFile, DamagedFilesAreRefused) {
    // Every case below edits its own copy of these bytes, so a refusal comes from that one change.
    const std::vector<uint8_t> good = read_bytes(sample_file());
    // Offset of the thread image inside the first process record. Within such an image the cases
    // reach the id at 0, the context at 8, the chain's count at 0x230 and its first entry at
    // 0x238.
    const size_t parked_thread = L::processes + offsetof(quarn::ProcessImage, thread);
    const size_t fresh_image = L::processes + sizeof(quarn::ProcessImage);
    // Skips three whole modules and the fourth one's name, 72 bytes in all, to reach the length
    // word of the fourth one's data. The last 8 bytes of the file follow: that word and 4 bytes of
    // data.
    const size_t fourth_module_data = L::modules + (4 + 12) + 4 + (4 + 14) + (4 + 3) + (4 + 5) + (4 + 2) + (4 + 8);
    const uint64_t odd_outside = 0x7F0000002000 + sizeof(dideve_context);
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* what;
        Edit edit;
        StateFileError expected;
    };
    // RAM lengths on either side of 0x800000 are both refused, so the length must match exactly.
    // Counts of 4097 and 65 go just beyond a limit, while 4000 processes must fail because the
    // file holds two records. Only a different build tag gives other_version; a different format
    // version is simply not readable.
    const Case cases[] = {
        {"another magic", [](auto& b) { b[3] = 'X'; }, StateFileError::not_readable},
        {"version 2", [](auto& b) { put<uint32_t>(b, L::version, 2); }, StateFileError::not_readable},
        {"another build", [](auto& b) { put<uint64_t>(b, L::build_tag, ss_build_tag + 1); },
         StateFileError::other_version},
        {"RAM of 0x7FFFFF bytes", [](auto& b) { put<uint32_t>(b, L::ram_length, 0x7FFFFF); },
         StateFileError::not_readable},
        {"RAM of 0x800001 bytes", [](auto& b) { put<uint32_t>(b, L::ram_length, 0x800001); },
         StateFileError::not_readable},
        {"4097 processes", [](auto& b) { put<uint32_t>(b, L::process_count, 4097); }, StateFileError::not_readable},
        {"more processes than the file holds", [](auto& b) { put<uint32_t>(b, L::process_count, 4000); },
         StateFileError::not_readable},
        {"65 threads", [](auto& b) { put<uint32_t>(b, L::thread_count, 65); }, StateFileError::not_readable},
        {"65 queued", [](auto& b) { put<uint32_t>(b, L::run_queue_count, 65); }, StateFileError::not_readable},
        {"65 modules", [](auto& b) { put<uint32_t>(b, L::module_count, 65); }, StateFileError::not_readable},
        {"a name of 257 bytes", [](auto& b) { put<uint32_t>(b, L::modules, 257); }, StateFileError::not_readable},
        {"a fourth module of 0x100001 bytes", [&](auto& b) { put<uint32_t>(b, fourth_module_data, 0x100001); },
         StateFileError::not_readable},
        {"cut inside the RAM", [](auto& b) { b.resize(L::ram + 100); }, StateFileError::not_readable},
        {"cut inside a process", [](auto& b) { b.resize(L::processes + 500); }, StateFileError::not_readable},
        {"cut in the last module", [](auto& b) { b.pop_back(); }, StateFileError::not_readable},
        {"a process outside console RAM",
         [](auto& b) {
             // The start address is still inside console memory, 0x10 bytes before its end. The
             // case is about the room a record needs after its start, not the start alone.
             put<int32_t>(
                 b, L::processes,
                 static_cast<int32_t>(dideve::memory::console_base + dideve::memory::console_memory_size - 0x10));
         },
         StateFileError::not_readable},
        {"a process thread away from its record",
         [&](auto& b) {
             // A process's thread is identified by its address inside the process record, the
             // record's address plus process_thread. Four bytes further on is still console memory
             // but no longer that thread.
             put<int32_t>(b, parked_thread, static_cast<int32_t>(sample_parked_process + process_thread + 4));
         },
         StateFileError::not_readable},
        {"a process thread of id 0", [&](auto& b) { put<int32_t>(b, parked_thread, 0); }, StateFileError::not_readable},
        {"a chain that skips a call", [&](auto& b) { put<uint32_t>(b, parked_thread + 0x238 + 8, 1698); },
         StateFileError::not_readable},
        {"a chain of 65 calls", [&](auto& b) { put<uint32_t>(b, parked_thread + 0x230, 65); },
         StateFileError::not_readable},
        {"a site beyond the table", [&](auto& b) { put<uint32_t>(b, parked_thread + 0x238, ss_site_count + 1); },
         StateFileError::not_readable},
        {"a process whose entry is another function",
         [](auto& b) {
             // This edit goes into the saved RAM, not the process record. The two describe the
             // same process, so the entry stored in RAM has to agree with the saved chain of
             // calls.
             put<uint32_t>(b, L::ram + dideve::memory::host_offset(sample_parked_process + process_entry),
                           deeper_entry);
         },
         StateFileError::not_readable},
        {"a fresh flag of 2", [&](auto& b) { b[fresh_image + 4] = 2; }, StateFileError::not_readable},
        {"a process list that names other records",
         [](auto& b) { put<uint32_t>(b, L::ram + dideve::memory::host_offset(process_list), sample_fresh_process); },
         StateFileError::not_readable},
        {"the dispatcher's odd registers outside its context",
         [&](auto& b) { put<uint64_t>(b, L::self + 8 + offsetof(dideve_context, f_odd), odd_outside); },
         StateFileError::not_readable},
        {"a process's odd registers outside its context",
         [&](auto& b) { put<uint64_t>(b, parked_thread + 8 + offsetof(dideve_context, f_odd), odd_outside); },
         StateFileError::not_readable},
        {"a thread's odd registers outside its context",
         [&](auto& b) { put<uint64_t>(b, L::threads + 8 + offsetof(dideve_context, f_odd), 0); },
         StateFileError::not_readable},
        {"a thread id outside console RAM",
         [](auto& b) { put<int32_t>(b, L::threads, static_cast<int32_t>(0x80800000)); }, StateFileError::not_readable},
        {"a thread with a site beyond the table",
         [](auto& b) { put<uint32_t>(b, L::threads + 0x238, ss_site_count + 1); }, StateFileError::not_readable},
        {"a queued thread outside console RAM", [](auto& b) { put<int32_t>(b, L::run_queue, 0x7FFFFFFF); },
         StateFileError::not_readable},
    };
    const fs::path path = states() / "damaged.state";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        c.edit(bytes);
        write_bytes(path, bytes);
        const quarn::StateFileRead read = quarn::read_state_file(path);
        EXPECT_EQ(read.error, c.expected);
        // A caller can also tell from the snapshot itself that a refused file gave it nothing to
        // load.
        EXPECT_FALSE(read.snapshot.valid);
    }
    // A header cut at any byte is damage, not another version's file.
    for (size_t cut = 0; cut < L::ram_length; ++cut) {
        // Runs from an empty file up to one that ends just before the RAM length. A cut inside the
        // 8-byte build tag matters most: a partial tag must not be compared and reported as
        // another version.
        write_bytes(path, std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_EQ(quarn::read_state_file(path).error, StateFileError::not_readable) << "cut after " << cut << " bytes";
    }
    // A file that does not exist has an error of its own, apart from one that exists but is
    // damaged.
    EXPECT_EQ(quarn::read_state_file(states() / "missing.state").error, StateFileError::cannot_open);
    EXPECT_EQ(quarn::state_file_error_text(StateFileError::not_readable), "Save state file not readable");
    EXPECT_EQ(quarn::state_file_error_text(StateFileError::other_version),
              "Save state is from another version of the app");
}

// Something other than a file under a slot's name is not readable, and
// reading it does not wait: a FIFO would block the game thread for ever.
TEST_F(StateFile, OnlyRegularFilesAreRead) {
    const fs::path fifo = quarn::state_file(1);
    fs::create_directories(fifo.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(quarn::read_state_file(fifo).error, StateFileError::not_readable);
    // A folder can be opened for reading on POSIX systems, so a successful open does not prove
    // that there is a file to read.
    const fs::path folder = quarn::state_file(2);
    fs::create_directories(folder);
    EXPECT_EQ(quarn::read_state_file(folder).error, StateFileError::not_readable);
}

// A thread that would come back twice: a kept thread that is also a
// process's, or a process listed again and again by a list that loops.
TEST_F(StateFile, AThreadThatWouldComeBackTwiceIsRefused) {
    // Both thread records are well formed on their own; the clash shows only when kept threads are
    // compared with those of the processes.
    quarn::Snapshot kept_and_recreated = sample_snapshot();
    kept_and_recreated.threads[0].id = kept_and_recreated.procs[0].thread.id;

    quarn::Snapshot looping = sample_snapshot();
    // Makes the process's link in RAM point at itself, so following the list reaches the same
    // record at every step and agrees with a file that repeats that record.
    dideve::memory::word(looping.ram.data(), sample_parked_process) = sample_parked_process;
    looping.procs.assign(4096, looping.procs[0]);

    for (const quarn::Snapshot* state : {&kept_and_recreated, &looping}) {
        ASSERT_TRUE(quarn::write_file_to(*state, states() / "twice.state"));
        EXPECT_EQ(quarn::read_state_file(states() / "twice.state").error, StateFileError::not_readable);
    }
}

TEST_F(StateFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryOne) {
    const fs::path path = sample_file();
    const std::vector<uint8_t> old = read_bytes(path);
    // The temporary file's name is taken by a folder: nothing can be written.
    fs::create_directories(quarn::with_suffix(path, ".tmp") / "in the way");
    // The sample has overlay 2, so this state would produce different bytes and a replaced file
    // could not pass for the old one.
    quarn::Snapshot other = sample_snapshot();
    other.overlay = 1;
    EXPECT_FALSE(quarn::write_file_to(other, path));
    EXPECT_EQ(read_bytes(path), old);

    // The target's name is taken by a folder: the rename fails, after its
    // tries, and the written temporary file goes.
    fs::remove_all(quarn::with_suffix(path, ".tmp"));
    // Here the temporary file can be written and the failure comes at the rename, since a file
    // cannot be renamed over a folder. The folder has something in it, so it is not an empty one
    // that could simply be removed.
    const fs::path blocked = states() / "blocked.state";
    fs::create_directories(blocked / "in the way");
    EXPECT_FALSE(quarn::write_file_to(other, blocked));
    EXPECT_FALSE(fs::exists(quarn::with_suffix(blocked, ".tmp")));
}

// A link planted at the temporary name, leading out of the folder: the
// state is written into a file of its own, and what the link names is left
// as it was.
TEST_F(StateFile, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
    const fs::path path = quarn::state_file(1);
    fs::create_directories(path.parent_path());
    // Lies beside the states folder, not in it, and its short known content shows any write that
    // followed the link.
    const fs::path outside = states().parent_path() / "outside.txt";
    write_bytes(outside, {'k', 'e', 'p', 't'});
    fs::create_symlink(outside, quarn::with_suffix(path, ".tmp"));
    ASSERT_TRUE(quarn::write_file_to(sample_snapshot(), path));
    EXPECT_EQ(read_bytes(outside), (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
    // symlink_status looks at the name itself. A check that followed links would also accept a
    // link that had been renamed into place.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(quarn::read_state_file(path).error, StateFileError::none);
}

// A writer killed at any moment leaves the old state or the new one under
// the file's name, never a torn file.
TEST_F(StateFile, AKilledWriterLeavesTheOldOrTheNewState) {
    // The sample's overlay is 2 and the writers below use 0 and 1, so the overlay read back tells
    // whose state is in the file.
    const fs::path path = sample_file();
    std::mt19937 random(48);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // The pipe tells the parent when the child has finished its first write. Without it the
        // kill could come before anything was written, and the sample's overlay 2 would fail the
        // check below.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t writer = ::fork();
        if (writer == 0) {
            quarn::Snapshot state = sample_snapshot();
            // The child never leaves this loop, so it does not go on into the parent's checks; the
            // kill is what ends it. Overlay runs 0, 1, 0, 1, so successive files differ.
            for (int32_t overlay = 0;; overlay ^= 1) {
                state.overlay = overlay;
                quarn::write_file_to(state, path);
                const char written = 1;
                [[maybe_unused]] const ssize_t ignored = ::write(ready[1], &written, 1);
            }
        }
        ::close(ready[1]);
        char written;
        // The parent has closed its own writing end, so if the child dies early this returns 0 and
        // the test fails instead of waiting for ever.
        ASSERT_EQ(::read(ready[0], &written, 1), 1) << "the writer finished a file";
        // Waits 0 to 29999 microseconds so that the kill lands at different points of a write. The
        // seed is fixed, so the delays are the same in each run, though the point they hit still
        // depends on scheduling.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 30000));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        ::close(ready[0]);
        // The child has been waited for by now, so nothing is writing to the file while it is
        // read.
        const quarn::StateFileRead read = quarn::read_state_file(path);
        ASSERT_EQ(read.error, StateFileError::none);
        EXPECT_TRUE(read.snapshot.overlay == 0 || read.snapshot.overlay == 1);
        // Comparing the whole RAM catches a file whose start is sound but whose later part is not.
        EXPECT_EQ(read.snapshot.ram, sample_snapshot().ram);
    }

    // What a killed writer left is removed at the next start; the states
    // stay.
    write_bytes(states() / "slot2.state.tmp", std::vector<uint8_t>(4096, 7));
    // The last kill may have left no temporary file, so the one planted above makes sure there is
    // something to remove.
    quarn::remove_stale_temporaries();
    for (const fs::directory_entry& entry : fs::directory_iterator(states()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    EXPECT_EQ(quarn::read_state_file(path).error, StateFileError::none);
}

TEST_F(StateFile, TheContentPackModuleRefusesAnotherPack) {
    // Relies on this module being the first in the registry; the name check stops the test if
    // another one takes that place.
    const quarn::StateModule& module = quarn::state_modules().front();
    ASSERT_EQ(module.name, "content_pack");
    // The replaced function has to be installed before save is called, since the module asks the
    // services for the active pack.
    services_.active_pack_id = [] { return std::string("league-2026"); };
    install_services();
    // The block is the id's 11 characters alone, with no length and no ending zero.
    EXPECT_EQ(module.save(), (quarn::StateBytes{'l', 'e', 'a', 'g', 'u', 'e', '-', '2', '0', '2', '6'}));
    // An empty text from check means the block fits the active pack; other results are the message
    // for the player.
    EXPECT_EQ(module.check(module.save()), "");
    // An empty block stands for a state saved with no pack, so it is refused while one is active
    // and has its own wording, without a pack name.
    EXPECT_EQ(module.check({}), "This state was saved with no roster pack. Switch back to it to load the state.");
    EXPECT_EQ(module.check({'o', 'l', 'd'}),
              "This state was saved with the roster pack \"old\". Switch back to it to load the state.");
}

} // namespace
} // namespace saves_test
