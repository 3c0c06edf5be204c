// The Advanced season in the pak's Season slots, on crafted console RAM:
// stubs in the slots, the seasons in their files, Standard seasons hidden
// but kept byte for byte.
#include "adv_save.hpp"
#include "hook_fakes.hpp"
#include "season_file.hpp"

#include <dideve/config_path.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/names.hpp>
#include <season/adv_mode.hpp>
#include <season/adv_save.hpp>
#include <season/adv_season.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace season_test;

constexpr uint32_t buffer = dideve::memory::console_base + 0x300000;
constexpr uint32_t record_size = 1908;
using main_segment::running_season;

uint32_t slot(uint32_t k) { return buffer + record_size * k; }

std::vector<std::string> codes(bool reversed) {
    std::vector<std::string> list;
    for (int j = 0; j < 32; ++j) {
        const int code = reversed ? 31 - j : j;
        list.push_back("T" + std::to_string(code / 10) + std::to_string(code % 10));
    }
    return list;
}

// A season record: the player's team, the week, every byte else a pattern
// and the team-slot bytes naming real team slots.
std::vector<uint8_t> season_record(uint8_t team, uint8_t week, uint8_t salt) {
    // The pattern wraps at 256 and differs between neighbours, so a byte moved or lost shows in a
    // comparison. The salt sets records apart.
    std::vector<uint8_t> record(record_size);
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(i * 13 + salt);
    record[0] = team;
    record[1] = week;
    for (size_t i = 886; i <= 892; ++i)
        record[i] = static_cast<uint8_t>(i - 880);
    // Offsets divisible by 5 hold 0xFF for no team, the others their offset modulo 32, so byte
    // 1881 names team 25. Byte 1890 is then set to 40, a value past the 32 teams that a remap must
    // leave alone.
    for (size_t i = 1880; i <= 1905; ++i)
        record[i] = i % 5 == 0 ? 0xFF : static_cast<uint8_t>(i % 32);
    record[1890] = 40;
    return record;
}

// Takes the lowest byte first, as the stubs store their numbers; a size over 8 would shift past
// the 64-bit value.
uint64_t little(const std::vector<uint8_t>& bytes, size_t offset, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
    return value;
}

// Gives each test a pak image in RAM and a season folder of its own on disk. The hooks change the
// buffer in place, so a test keeps the pak's raw bytes apart, as save() returns them, and feeds
// them back through read_pak().
class AdvSlots : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        quarn_adv = 1;
        world().franchises = codes(false);
        // mkdtemp writes the folder's name over the X's, so it needs an array that can be changed.
        // The folder has to be registered before the first save looks for its directory.
        char name[] = "/tmp/velmor-adv-slots-XXXXXX";
        folder = ::mkdtemp(name);
        dideve::register_config_path(folder);
        // The running season's id and generation live on in globals between tests, so a new run
        // starts here; the first save then counts as generation 0.
        quarn::adv_save_new_season();
        // The pak as the game read it: slot 2 a Standard season, the others
        // empty.
        standard = season_record(9, 4, 77);
        ram.write_bytes(slot(2), standard);
        for (uint32_t k : {0u, 1u, 3u})
            empty_slot(k);
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void empty_slot(uint32_t k) {
        std::vector<uint8_t> empty(record_size, 0);
        empty[0] = empty[1] = 0xFF;
        ram.write_bytes(slot(k), empty);
    }

    fs::path season_dir() const { return folder / "saves" / "advanced" / "default" / "season"; }

    // What the game does to save the running season into slot k: the read,
    // the record put into the slot, the hook, the pak write and its hook.
    // Returns the buffer as the pak took it.
    std::vector<uint8_t> save(uint32_t k, const std::vector<uint8_t>& season, uint32_t write_status = 0) {
        // Status 0 and operation 3 mean a read that succeeded. The order counts: the read hook
        // learns what the slots hold, the game puts its record in slot k, and the write hook swaps
        // it for a stub and undoes the values shown in other slots. The copy is taken before the
        // after-write hook, because that is the moment the pak gets its bytes.
        quarn_adv_slots_read(ram.rdram(), 0, 3, buffer);
        ram.write_bytes(slot(k), season);
        quarn_adv_before_write(ram.rdram(), k, buffer);
        std::vector<uint8_t> pak = ram.read_bytes(buffer, 4 * record_size);
        quarn_adv_after_write(ram.rdram(), write_status, buffer);
        return pak;
    }

    void read_pak(const std::vector<uint8_t>& pak) {
        // Raw pak bytes go in first, since the hook turns them into what the game sees.
        ram.write_bytes(buffer, pak);
        quarn_adv_slots_read(ram.rdram(), 0, 3, buffer);
    }

    std::vector<uint8_t> slot_bytes(const std::vector<uint8_t>& pak, uint32_t k) const {
        return {pak.begin() + record_size * k, pak.begin() + record_size * (k + 1)};
    }

    velmor_test::ConsoleRam ram;
    fs::path folder;
    std::vector<uint8_t> standard;
};

TEST_F(AdvSlots, SavedSeasonIsAStubAndLoadsBack) {
    const std::vector<uint8_t> season = season_record(5, 7, 1);
    // The seed is checked apart from the record: it is set before the save and zeroed before the
    // load, so only the season file can bring it back.
    quarn::adv_set_season_seed(0x1122334455667788ull);
    const std::vector<uint8_t> pak = save(1, season);

    // The pak gets a stub in slot 1 and the Standard season as it was.
    const std::vector<uint8_t> stub = slot_bytes(pak, 1);
    // With 0xFF in its first two bytes the stub looks like an empty slot. After the mark at 4 come
    // the season id in bytes 12 to 19, the generation in 20 to 23, and the team and week at 24 and
    // 25.
    EXPECT_EQ(stub[0], 0xFF);
    EXPECT_EQ(stub[1], 0xFF);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&stub[4]), 8), std::string("QN26ADV\0", 8));
    EXPECT_EQ(little(stub, 20, 4), 0u) << "the first save is generation 0";
    EXPECT_EQ(stub[24], 5);
    EXPECT_EQ(stub[25], 7);
    EXPECT_TRUE(std::all_of(stub.begin() + 32, stub.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(slot_bytes(pak, 2), standard);
    const uint64_t id = little(stub, 12, 8);
    EXPECT_TRUE(fs::exists(season_dir() / ("season-" + quarn::season_file::id_text(id) + "-0.adv")));
    EXPECT_EQ(world().pak_calls, (std::vector<std::string>{"begin 1", "end"}));

    // Read back: slot 1 shows the team and week, slot 2 looks empty, and
    // loading gives the whole record and the seed.
    quarn::adv_set_season_seed(0);
    read_pak(pak);
    EXPECT_EQ(ram.read_byte(slot(1)), 5);
    EXPECT_EQ(ram.read_byte(slot(1) + 1), 7);
    EXPECT_EQ(ram.read_byte(slot(2)), 0xFF);
    EXPECT_EQ(ram.read_byte(slot(0)), 0xFF);
    // The slot's bytes are only a stub with team and week shown, so the record has to come from
    // the file.
    quarn_adv_before_load(ram.rdram(), 1, running_season);
    EXPECT_EQ(ram.read_bytes(running_season, record_size), season);
    EXPECT_EQ(quarn::adv_season_seed(), 0x1122334455667788ull);
}

TEST_F(AdvSlots, SavingOverTheStandardSeasonReplacesItOnlyThen) {
    std::vector<uint8_t> pak = save(0, season_record(3, 2, 5));
    EXPECT_EQ(slot_bytes(pak, 2), standard);
    read_pak(pak);
    // A second save of the same run into another slot: slot 0 keeps pointing at generation 0, slot
    // 2 gets generation 1, and its Standard season is gone from the pak.
    pak = save(2, season_record(3, 3, 5));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&pak[record_size * 2 + 4]), 7), "QN26ADV");
    EXPECT_EQ(little(slot_bytes(pak, 0), 20, 4), 0u);
    EXPECT_EQ(little(slot_bytes(pak, 2), 20, 4), 1u);
    EXPECT_EQ(pak[0], 0xFF) << "slot 0's shown team is undone before the write";
}

TEST_F(AdvSlots, WeekPastTheFinalShowsTheFinalAndLoadsAsSaved) {
    // Weeks run from 0 to 21. Week 22 is shown as 21, while the file keeps 22, which the load
    // returns.
    const std::vector<uint8_t> season = season_record(4, 22, 9);
    read_pak(save(0, season));
    EXPECT_EQ(ram.read_byte(slot(0) + 1), 21);
    quarn_adv_before_load(ram.rdram(), 0, running_season);
    EXPECT_EQ(ram.read_byte(running_season + 1), 22);
}

TEST_F(AdvSlots, ThreeSavesOfOneRunKeepEveryGeneration) {
    std::vector<uint8_t> pak;
    for (uint8_t week = 1; week <= 3; ++week) {
        pak = save(0, season_record(4, week, 9));
        read_pak(pak);
    }
    const uint64_t id = little(slot_bytes(pak, 0), 12, 8);
    // Three saves number 0, 1 and 2; the stub names the newest, and the older files stay on disk.
    EXPECT_EQ(little(slot_bytes(pak, 0), 20, 4), 2u);
    for (int generation = 0; generation < 3; ++generation)
        EXPECT_TRUE(fs::exists(
            season_dir() / ("season-" + quarn::season_file::id_text(id) + "-" + std::to_string(generation) + ".adv")));
}

// The content pack now lists the same 32 codes the other way round.
TEST_F(AdvSlots, LoadMovesTeamsToTheCurrentOrder) {
    const std::vector<uint8_t> season = season_record(5, 7, 1);
    read_pak(save(1, season));
    world().franchises = codes(true);
    testing::internal::CaptureStderr();
    quarn_adv_before_load(ram.rdram(), 1, running_season);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[adv] season remapped to the current team order\n"),
              std::string::npos);
    const std::vector<uint8_t> loaded = ram.read_bytes(running_season, record_size);
    // 31 team blocks of 28 bytes follow each other from byte 4 to 871; the 32nd team's lies apart
    // at 1796. Reversing the order therefore moves block 0 to 1796 and block 31 to 4.
    auto block = [](size_t team) { return team == 31 ? size_t{1796} : 4 + 28 * team; };
    for (size_t team = 0; team < 32; ++team)
        EXPECT_TRUE(std::equal(season.begin() + static_cast<long>(block(team)),
                               season.begin() + static_cast<long>(block(team) + 28),
                               loaded.begin() + static_cast<long>(block(31 - team))))
            << "team " << team;
    EXPECT_EQ(loaded[0], 31 - 5);
    // Team bytes near the ends of both ranges: byte 886 held 6 and becomes 25, byte 1881 held 25
    // and becomes 6.
    for (size_t i : {size_t{886}, size_t{892}, size_t{1881}, size_t{1904}})
        EXPECT_EQ(loaded[i], 31 - season[i]) << "byte " << i;
    EXPECT_EQ(loaded[1880], 0xFF) << "not a team";
    EXPECT_EQ(loaded[1890], 40) << "not a team";
    EXPECT_EQ(loaded[1], 7);
    EXPECT_EQ(loaded[1000], season[1000]) << "no other byte moves";
}

// The current teams lack one of the file's codes, or the file names one
// code twice (it came from elsewhere): the record loads as it was saved.
TEST_F(AdvSlots, LoadWithATeamItCannotPlaceKeepsTheRecordAndSaysSo) {
    const std::vector<uint8_t> season = season_record(5, 7, 1);
    for (bool doubled : {false, true}) {
        world().franchises = codes(false);
        // The file stores the codes in force when it was written, so the list changes before
        // save(). Entry 6 repeats entry 7's code, which leaves no T06.
        if (doubled)
            world().franchises[6] = "T07"; // saved with T07 in two slots
        read_pak(save(1, season));
        world().franchises = codes(true);
        // Entry 6 of the reversed list was T25, so that saved team has no place now.
        if (!doubled)
            world().franchises[6] = "NEW";
        world().notices.clear();
        quarn_adv_before_load(ram.rdram(), 1, running_season);
        EXPECT_EQ(ram.read_bytes(running_season, record_size), season) << (doubled ? "doubled" : "missing");
        EXPECT_EQ(world().notices,
                  std::vector<std::string>{
                      "This season was saved with teams this game data doesn't have; it may not load correctly."})
            << (doubled ? "doubled" : "missing");
    }
}

// A season file damaged on its way between machines: the slot shows empty,
// the log names it, and nothing is deleted or changed.
TEST_F(AdvSlots, DamagedFileLeavesTheSlotEmptyAndEverythingStored) {
    const std::vector<uint8_t> pak = save(1, season_record(5, 7, 1));
    const uint64_t id = little(slot_bytes(pak, 1), 12, 8);
    const fs::path file = season_dir() / ("season-" + quarn::season_file::id_text(id) + "-0.adv");
    std::vector<uint8_t> good(2088);
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(good.data()), 2088);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    for (const Case& c : {
             Case{"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 2000)},
             Case{"one byte changed",
                  [&] {
                      auto b = good;
                      // Flips one bit and keeps length and start, so only a check over the content
                      // can notice.
                      b[500] ^= 0x40;
                      return b;
                  }()},
             Case{"wrong magic",
                  [&] {
                      auto b = good;
                      b[0] = 'X';
                      return b;
                  }()},
             Case{"10 MB",
                  [&] {
                      auto b = good;
                      // The good bytes stay in front and zeros follow, so it is the size that
                      // gives the file away.
                      b.resize(10 << 20);
                      return b;
                  }()},
         }) {
        // The stream is a temporary and closes at the end of the statement, so the bytes are on
        // disk before read_pak looks.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        testing::internal::CaptureStderr();
        read_pak(pak);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("[adv] slot 1: season " + quarn::season_file::id_text(id) +
                           " gen 0 has no matching file in " + season_dir().string() + "\n"),
                  std::string::npos)
            << c.what;
        EXPECT_EQ(ram.read_byte(slot(1)), 0xFF) << c.what;
        // A pattern the load would overwrite: with the slot empty, the running season must stay as
        // it is.
        ram.write_bytes(running_season, std::vector<uint8_t>(record_size, 0xAB));
        quarn_adv_before_load(ram.rdram(), 1, running_season);
        EXPECT_EQ(ram.read_bytes(running_season, record_size), std::vector<uint8_t>(record_size, 0xAB)) << c.what;
        EXPECT_EQ(fs::file_size(file), c.bytes.size()) << c.what;
    }
}

TEST_F(AdvSlots, UnwritableFolderKeepsTheSlotAsItWas) {
    // A plain file named saves stops the folder from being made, even for a user whom permissions
    // wouldn't stop.
    std::ofstream(folder / "saves") << "a file where the folder goes";
    read_pak(ram.read_bytes(buffer, 4 * record_size));
    ram.write_bytes(slot(2), season_record(5, 7, 1));
    quarn_adv_before_write(ram.rdram(), 2, buffer);
    // The hook puts the slot's earlier bytes back over the new record, so a pak write that follows
    // would keep the Standard season.
    EXPECT_EQ(ram.read_bytes(slot(2), record_size), standard);
    EXPECT_EQ(world().notices, std::vector<std::string>{"Couldn't save the season file in " + season_dir().string() +
                                                        ". The season wasn't saved."});
    EXPECT_TRUE(world().pak_calls.empty()) << "the pak keeps its guard on every stub";
}

TEST_F(AdvSlots, FailedOrOtherReadsChangeNothing) {
    const std::vector<uint8_t> pak = save(1, season_record(5, 7, 1));
    read_pak(pak);
    const std::vector<uint8_t> shown = ram.read_bytes(buffer, 4 * record_size);
    // Each pair breaks one of the two conditions: a failed status, then another operation.
    for (auto [status, operation] : {std::pair{1u, 3u}, std::pair{0u, 2u}}) {
        quarn_adv_slots_read(ram.rdram(), status, operation, buffer);
        EXPECT_EQ(ram.read_bytes(buffer, 4 * record_size), shown);
    }
    quarn_adv_before_load(ram.rdram(), 1, running_season);
    EXPECT_EQ(ram.read_byte(running_season), 5) << "the slot is still accepted";
}

TEST_F(AdvSlots, FailedPakWriteKeepsTheNewFile) {
    // Status 1 reports the pak write as failed. The season file is written before that, and stays
    // though the pak may not name it.
    const std::vector<uint8_t> pak = save(0, season_record(5, 7, 1), 1);
    const uint64_t id = little(slot_bytes(pak, 0), 12, 8);
    EXPECT_TRUE(fs::exists(season_dir() / ("season-" + quarn::season_file::id_text(id) + "-0.adv")));
}

// A save state remembers the newest season save on disk when it was made.
TEST_F(AdvSlots, StateFromBeforeTheLastSeasonSaveAsks) {
    namespace state = quarn::adv_save;
    const std::string question = "?This save state is from before your last season save. If you load it and then "
                                 "save the season, your later season save is replaced.";
    const std::vector<uint8_t> before_any_save = state::save_generation();
    read_pak(save(0, season_record(4, 1, 9)));
    const std::vector<uint8_t> after_first = state::save_generation();
    read_pak(save(0, season_record(4, 2, 9)));
    const std::vector<uint8_t> after_second = state::save_generation();
    // Generation 1 is the newest by now, so a state from before any save and one from generation 0
    // both ask.
    EXPECT_EQ(state::check_generation(before_any_save), question);
    EXPECT_EQ(state::check_generation(after_first), question);
    EXPECT_EQ(state::check_generation(after_second), "");
    EXPECT_EQ(state::check_generation({1, 2, 3}), "") << "a block of another size";

    testing::internal::CaptureStderr();
    state::restore_generation(after_first);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[adv] state from season " +
                                                          quarn::season_file::id_text(state::season_id()) +
                                                          " gen 0; the newest on disk is gen 1\n"),
              std::string::npos);

    state::season_id() = 0;
    // 16 bytes: the season id, then the generation. Without a season the id is 0 and the
    // generation's bytes are 0xFF, and there is nothing to ask.
    const std::vector<uint8_t> no_season = state::save_generation();
    EXPECT_EQ(no_season,
              std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(state::check_generation(no_season), "");
}

} // namespace
