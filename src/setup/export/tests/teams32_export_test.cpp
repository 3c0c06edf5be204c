// The 32-team cartridge and team select in A-Z order, exported from a
// synthetic cartridge that holds the supported ROM's words where the
// changes check them.
#include "cart_code_fixture.hpp"
#include "export_environment.hpp"
#include "export_writer.hpp"

#include <setup/export_rom.hpp>

#include <boot/names.hpp>
#include <content/team_store.hpp>
#include <dideve/rom.hpp>
#include <dideveui/config_modal.hpp>
#include <main_segment/flow_names.hpp>
#include <velmor_test/cart_checksum.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using namespace export_test;
using velmor_test::big_endian_word;
namespace rom_data = velmor_test::game_data;

std::vector<uint8_t> assembled(const char* name) { return read_file(std::string(MIPS_FIXTURES "/") + name + ".text"); }

// Hands out a reference to shared settings, so a value set in one test is still there in the next
// unless SetUp sets it again.
dideve::config::Config& options() { return dideveui::config::get_config("export"); }

// The first field is a byte offset into the cartridge image, not a console address; the second is
// the big-endian word held there.
struct Word {
    std::size_t rom;
    uint32_t value;
};

// The words the 32-team changes check, as the supported ROM holds them.
constexpr Word check_words[] = {
    {0x1E60, 0x3C050005},  {0x1E64, 0x34A53C00},  {0x20A8, 0x0C00129E},  {0xE8054, 0x00168400},
    {0xE8888, 0x27D3FFFF}, {0x333A0, 0x28820009}, {0xE8934, 0x2673FFFF}, {0xE895C, 0x27D30001},
    {0xE8A1C, 0xC6E20000}, {0xE89E4, 0x2A31001F}, {0xE3A44, 0x90420000}, {0xE3A48, 0x3C01802E},
};
// The team select entry calls 0x8024AEA4.
constexpr Word team_select_call{0xE6AC0, 0x0C092BA9};
// The main segment's team list ends right after its first team.
constexpr std::size_t team_list_end = 0x91EA4;

// Builds a fresh image on each call, so a test may spoil words in its copy without touching
// another's.
std::vector<uint8_t> supported_rom() {
    std::vector<uint8_t> rom = started_rom();
    for (const Word& word : check_words)
        rom_data::put32(rom, word.rom, word.value);
    // The word is a jal: its low 26 bits times 4 give 0x24AEA4, the low part of 0x8024AEA4.
    rom_data::put32(rom, team_select_call.rom, team_select_call.value);
    // The low half of a MIPS load is signed: 0x802B0000 plus 0xAFD8 read as -0x5028 is 0x802AAFD8,
    // so the high half is one more than the address shows. The nop keeps the two halves from being
    // neighbouring words.
    put_code(rom, 0, 0x8024C1D8, {0x3C01802B, nop, 0xC420AFD8});
    // This pair forms 0x8033801C and the one below 0x80338064, 0x48 further on. The moved words
    // have to keep that distance: 0x800EE710 and 0x800EE758.
    put_code(rom, 0, 0x8024C4D0, {0x3C108034, 0x2610801C});
    put_code(rom, 2, 0x802F9EFC, {0x3C018034, nop, 0x8C228064});
    rom_data::put32(rom, team_list_end, 0xFFFFFFFF);
    return rom;
}

// Where no zero byte is found, the search ends at the array's end and all 32 letters are kept.
std::string text_of(const std::array<uint8_t, 32>& text) {
    return {text.begin(), std::find(text.begin(), text.end(), 0)};
}

class Teams32Export : public testing::Test {
protected:
    // The order counts: the first export has to run before the store is edited, since it builds
    // it, and the store is copied to kept_ before the 32nd team goes in, so that TearDown can put
    // the 31-team one back.
    void SetUp() override {
        out_ = start_test_export();
        options().update_option_value("export_preset", uint32_t{2});
        options().update_option_value("export_teams32", true);
        options().update_option_value("export_season", true);
        options().update_option_value("export_uniforms", true);
        rule_extras_off();
        std::string message;
        std::filesystem::path written;
        ASSERT_EQ(quarn::cart::export_now(message, written), "") << "the first export builds the store";
        std::filesystem::remove(written);
        const quarn::teamdata::StoreEdit edit = quarn::teamdata::edit_store();
        kept_ = *edit;
        // The 32nd team: another team's data under Houston's names, clashing
        // with every third team.
        std::vector<quarn::teamdata::Team> teams(kept_.teams.begin(), kept_.teams.begin() + 31);
        // A copy of team 4 with only the two names replaced, so everything else in the new entry
        // is data the store already accepted.
        quarn::teamdata::Team houston = teams[4];
        houston.set_city("Houston");
        houston.set_select("Texans");
        teams.push_back(houston);
        // The stored answers stay for the first 31 teams. Row and column 31 are made up: team 2
        // gives (2 + 31) % 3 = 0, a clash, as do 5, 8 and so on up to 29, while team 31 against
        // itself gives 62 % 3 = 2, no clash.
        quarn::teamdata::ClashMatrix clash(32, std::vector<bool>(32));
        for (std::size_t i = 0; i < 32; ++i)
            for (std::size_t j = 0; j < 32; ++j)
                clash[i][j] = i < 31 && j < 31 ? kept_.clash[i][j] : (i + j) % 3 == 0;
        edit->set_all(std::move(teams), std::move(clash));
        take_rosters();
    }

    void TearDown() override {
        *quarn::teamdata::edit_store() = kept_;
        dideve::set_rom_contents(std::vector<uint8_t>(started_rom()));
        // The pointer may lead to RAM owned by a test's body, which is gone by now, so it is
        // cleared under the lock that guards the record.
        std::lock_guard lock(recorded().mutex);
        recorded().rdram = nullptr;
    }

    // Returns the bytes of the exported file and passes the user's message out. It uses EXPECT
    // because gtest's ASSERT macros only work in functions returning void, so after a failed
    // export it still goes on to read the file.
    std::vector<uint8_t> export_image(std::string& message) {
        std::filesystem::path written;
        EXPECT_EQ(quarn::cart::export_now(message, written), "");
        return read_file(written);
    }

    quarn::teamdata::Store kept_;
    std::filesystem::path out_;
};

TEST_F(Teams32Export, HoustonJoinsThroughMovedTablesABootLoaderAndTheAToZCode) {
    dideve::set_rom_contents(supported_rom());
    std::string message;
    const std::vector<uint8_t> image = export_image(message);
    EXPECT_NE(message.find(" Also in: Houston, team select A-Z."), std::string::npos) << message;
    const quarn::teamdata::Store store = *quarn::teamdata::store();

    // The known sites point into the block at the tables' cartridge places.
    const Word moved[] = {{0x32EF8, 0x3C01800F}, {0x32F00, 0xC4200000}, {0x331F0, 0x3C10800F},
                          {0x331F4, 0x2610E710}, {0xE83DC, 0x3C01800F}, {0xE83E4, 0x8C22E758}};
    // Each pair again joins a high half and a signed low half: 0x800F0000 with 0xE710 is
    // 0x800EE710, which is 0x10 into the block loaded at 0x800EE700.
    for (const Word& word : moved)
        EXPECT_EQ(big_endian_word(image, word.rom), word.value) << std::hex << word.rom;
    // Only the immediate of the slti changes, from 9 to 0x20; the registers stay the same.
    EXPECT_EQ(big_endian_word(image, 0x333A0), 0x28820020u) << "the slot bound counts 32";
    // LUI and ORI together load 0x4FC00 where the game had 0x53C00. That is 0x4000 less, the same
    // number the boot loader is given below. ORI doesn't sign-extend, so this high half needs no
    // correction.
    EXPECT_EQ(big_endian_word(image, 0x1E60), 0x3C050004u);
    EXPECT_EQ(big_endian_word(image, 0x1E64), 0x34A5FC00u) << "with every uniform set the heap ends at the block";
    EXPECT_EQ(big_endian_word(image, 0x20A8), 0x0C0093B0u) << "sched_init calls the boot loader";
    // The new entry takes the old terminator's word, and the terminator moves on by one word.
    EXPECT_EQ(big_endian_word(image, team_list_end), 31u);
    EXPECT_EQ(big_endian_word(image, team_list_end + 4), 0xFFFFFFFFu);

    // Rounds the ROM's size up to a multiple of 16, where the appended block starts: a size of 33
    // would give 48.
    const std::size_t block = (started_rom().size() + 15) / 16 * 16;
    std::vector<uint8_t> boot = assembled("cart32_boot");
    // The compared area is 95 words, 0x17C bytes. Bytes 0xAC to 0xB7 are left out because the
    // export fills in those three words: the block's cartridge offset, its RAM address and 0x4000,
    // checked on their own below.
    boot.resize(95 * 4);
    for (std::size_t i = 0; i < boot.size(); ++i) {
        if (i < 0xAC || i >= 0xB8) {
            ASSERT_EQ(image[0x25AC0 + i], boot[i]) << "boot loader byte " << i;
        }
    }
    EXPECT_EQ(big_endian_word(image, 0x25B6C), block);
    EXPECT_EQ(big_endian_word(image, 0x25B70), 0x800EE700u);
    EXPECT_EQ(big_endian_word(image, 0x25B74), 0x4000u);
    EXPECT_EQ(big_endian_word(image, 0x25B78), 0u) << "no season engine";

    // The 32nd team's select name in its slot of the moved select table,
    // and the clash matrix beside the tables.
    const std::string select(reinterpret_cast<const char*>(&image[block + 0xC80 + 31 * 16]), 6);
    // Slots are 16 bytes, so team 31's starts at 0xC80 + 0x1F0 = 0xE70 and the table ends at
    // 0xE80. The store was given "Texans"; the cartridge holds capitals.
    EXPECT_EQ(select, "TEXANS");
    // One byte per pair of teams, 32 to a row: the matrix takes 0x400 bytes from 0x2610 and ends
    // at 0x2A10, where the code begins.
    for (std::size_t i = 0; i < 32; ++i)
        for (std::size_t j = 0; j < 32; ++j)
            ASSERT_EQ(image[block + 0x2610 + 32 * i + j], store.clash[i][j] ? 1 : 0) << i << "," << j;

    // The team code, its saved call target and the A-Z order with its
    // inverse.
    const std::vector<uint8_t> code = assembled("cart32_code");
    // Only the first 0x168 bytes are fixed code. What follows is data the export fills in: the
    // saved call target at 0x2A10 + 0x168 = 0x2B78, two remembered teams, the order and its
    // inverse.
    EXPECT_TRUE(std::equal(code.begin(), code.begin() + 0x168, image.begin() + static_cast<long>(block + 0x2A10)));
    EXPECT_EQ(big_endian_word(image, block + 0x2B78), main_segment::codes_clear_routine);
    // 0xFF is no team number: it says that nothing is remembered yet for this player, so the first
    // pick is taken as it is.
    EXPECT_EQ(image[block + 0x2B7C], 0xFF);
    EXPECT_EQ(image[block + 0x2B7D], 0xFF);
    std::vector<uint8_t> order(image.begin() + static_cast<long>(block + 0x2B7E),
                               image.begin() + static_cast<long>(block + 0x2B9E));
    // The inverse maps a team back to its position, which the code needs to step from a team to
    // its neighbour. If order[0] is 9, inverse[9] has to be 0.
    for (std::size_t i = 0; i < 32; ++i)
        EXPECT_EQ(image[block + 0x2B9E + order[i]], i);
    // The name is not cut at its first zero as the city is. That doesn't change the result,
    // because a zero byte sorts below any letter, just as the end of a shorter string does.
    const auto key = [&](uint8_t t) {
        std::string city = text_of(store.teams[t].city),
                    name(store.teams[t].select.begin(), store.teams[t].select.end());
        for (std::string* s : {&city, &name})
            std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
        return std::make_pair(city, name);
    };
    // Equal keys are allowed, since two teams may share both texts; their table order is checked
    // in the test of team_select_order itself.
    for (std::size_t i = 1; i < 32; ++i)
        EXPECT_LE(key(order[i - 1]), key(order[i])) << i;
    // Rising keys alone don't show that no team is missing, so a sorted copy has to be exactly 0
    // to 31.
    std::vector<uint8_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < 32; ++i)
        ASSERT_EQ(sorted[i], i) << "every team once";

    const Word entries[] = {{0xE6AC0, 0x0C03C459}, {0xE8054, 0x0C03C463}, {0xE8888, 0x0C03C480}, {0xE8934, 0x0C03C483},
                            {0xE895C, 0x0C03C486}, {0xE8A1C, 0x0C03C489}, {0xE89E4, 0x2A310020}, {0xE3A44, 0x0803C492}};
    // The jal words lead into the block: 0x0C03C459 gives 0x800F1164, which is 0x54 into the code
    // at 0x800F1110. The word at 0xE3A44 is a plain j, because that entry jumps back by itself
    // instead of returning. The one at 0xE89E4 is no call, only a bound raised from 31 to 32.
    for (const Word& word : entries)
        EXPECT_EQ(big_endian_word(image, word.rom), word.value) << std::hex << word.rom;
    // The header's two checksum words have to match the finished image, so the export must compute
    // them after its last change to the bytes they cover.
    const auto [crc1, crc2] = velmor_test::reference_checksum(image);
    EXPECT_EQ(big_endian_word(image, 0x10), crc1);
    EXPECT_EQ(big_endian_word(image, 0x14), crc2);
}

TEST_F(Teams32Export, TheHeapShrinksFurtherOnlyForTheLeanSeason) {
    const struct {
        bool season;
        bool every_set;
        uint32_t heap_low;
    } cases[] = {{true, false, 0x34A55C00}, {true, true, 0x34A5FC00}, {false, false, 0x34A5FC00}};
    // The value checked is the low half of the heap word. A season without every uniform set gives
    // 0x5C00, which is 0xA000 below the 0xFC00 of the other two cases.
    for (const auto& c : cases) {
        dideve::set_rom_contents(supported_rom());
        options().update_option_value("export_season", c.season);
        options().update_option_value("export_uniforms", c.every_set);
        std::string message;
        EXPECT_EQ(big_endian_word(export_image(message), 0x1E64), c.heap_low) << c.season << c.every_set;
    }
}

// A failed check exports the 31 teams without a word about it; team select
// still goes A-Z where the game's own code is found.
TEST_F(Teams32Export, AFailedCheckExportsThirtyOneTeamsWithTheAToZOrder) {
    std::vector<std::vector<Word>> changes;
    // Flipping bit 16 leaves a believable instruction that no longer matches: 0x28820009 becomes
    // 0x28830009, the same compare into another register.
    for (const Word& word : check_words)
        changes.push_back({{word.rom, word.value ^ 0x10000}});
    // LUI 0x802A and ORI 0xAFD8 also form 0x802AAFD8, but with an unsigned low half, so the high
    // half is not one higher. Such a pair must make the export give up the move.
    changes.push_back({{0x32EF8, lui(at, 0x802A)}, {0x32F00, ori(at, at, 0xAFD8)}}); // a low half by ORI
    for (const std::vector<Word>& change : changes) {
        std::vector<uint8_t> rom = supported_rom();
        for (const Word& word : change)
            rom_data::put32(rom, word.rom, word.value);
        dideve::set_rom_contents(std::move(rom));
        std::string message;
        const std::vector<uint8_t> image = export_image(message);
        const std::size_t changed = change.front().rom;
        EXPECT_EQ(message.find("Houston"), std::string::npos) << std::hex << changed;
        EXPECT_NE(big_endian_word(image, 0x20A8), 0x0C0093B0u) << std::hex << changed;
        // One failed check stops the whole change: even a table reference that was found, like
        // this one, keeps the game's address.
        EXPECT_EQ(big_endian_word(image, 0x331F0), 0x3C108034u) << std::hex << changed;
        EXPECT_EQ(big_endian_word(image, team_list_end), 0xFFFFFFFFu) << std::hex << changed;
        // The order code needs only the game's team select words.
        const bool order_code = changed == 0x1E60 || changed == 0x1E64 || changed == 0x20A8 || changed == 0x333A0 ||
                                changed == 0xE89E4 || changed == 0xE3A44 || changed == 0xE3A48 || changed == 0x32EF8;
        // The other five checked words, from 0xE8054 to 0xE8A1C, are places where the order code
        // puts its own calls, so spoiling one of them loses the A-Z order as well.
        EXPECT_EQ(message.find("team select A-Z") != std::string::npos, order_code) << std::hex << changed;
    }
}

TEST_F(Teams32Export, ThirtyOneTeamsGetTheOrderCodeInTheBootSegment) {
    // The store still holds 32 teams here; the option alone keeps the export at 31.
    options().update_option_value("export_teams32", false);
    dideve::set_rom_contents(supported_rom());
    std::string message;
    const std::vector<uint8_t> image = export_image(message);
    EXPECT_NE(message.find(" Also in: team select A-Z."), std::string::npos) << message;
    const std::vector<uint8_t> code = assembled("order_orig_code");
    // This code takes the cartridge place where the 32-team export puts its boot loader. It has
    // 0x138 fixed bytes, and its data follows in the same layout, with 31 entries in the order and
    // in the inverse.
    EXPECT_TRUE(std::equal(code.begin(), code.begin() + 0x138, image.begin() + 0x25AC0));
    EXPECT_EQ(big_endian_word(image, 0x25BF8), main_segment::codes_clear_routine);
    EXPECT_EQ(image[0x25BFC], 0xFF);
    EXPECT_EQ(image[0x25BFD], 0xFF);
    for (std::size_t i = 0; i < 31; ++i)
        EXPECT_EQ(image[0x25C1D + image[0x25BFE + i]], i);
    const Word entries[] = {{0xE6AC0, 0x0C0093C5}, {0xE8054, 0x0C0093CF}, {0xE8888, 0x0C0093EC},
                            {0xE8934, 0x0C0093EF}, {0xE895C, 0x0C0093F2}, {0xE8A1C, 0x0C0093F5},
                            {0xE89E4, 0x2A31001F}, {0xE3A44, 0x90420000}, {0x20A8, 0x0C00129E}};
    // The calls reach the same offsets as in the 32-team code: 0x0C0093C5 is 0x80024F14, again
    // 0x54 past the start. The last three words must be the game's own, as neither the team count,
    // the clash lookup nor the boot call changes.
    for (const Word& word : entries)
        EXPECT_EQ(big_endian_word(image, word.rom), word.value) << std::hex << word.rom;
}

} // namespace

namespace {

// Every extra's text in the order the writer's steps add them, with the
// user's announcer file from the app folder going in last.
TEST_F(Teams32Export, TheFeatureListFollowsTheStepsAndEndsWithTheAnnouncerFiles) {
    std::vector<uint8_t> rom = supported_rom();
    rom_data::put32(rom, 0xE7204, 0x27BDFF98);
    rom_data::put32(rom, 0xE7208, 0xAFBF0050);
    rom_data::put32(rom, 0x28DC, 0x12600027);
    dideve::set_rom_contents(std::move(rom));
    quarn::export_applying = true;
    options().update_option_value("export_rumble", true);
    quarn::export_applying = false;
    const std::filesystem::path announcer = folder() / "announcer";
    std::filesystem::create_directories(announcer);
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before the export looks for it.
    std::ofstream(announcer / "mine.wbk", std::ios::binary) << "bank";
    std::string message;
    const std::vector<uint8_t> image = export_image(message);
    // Removed before the checks, so that no later export finds the file and adds it to its text.
    std::filesystem::remove_all(announcer);
    EXPECT_NE(message.find(" Also in: no Rumble Pak screen, Houston, team select A-Z, 1 announcer files of your own."),
              std::string::npos)
        << message;
    // 0x03E00008 is jr ra in place of the instruction that opened the stack frame, so the routine
    // returns at once.
    EXPECT_EQ(big_endian_word(image, 0xE7204), 0x03E00008u);
    EXPECT_EQ(big_endian_word(image, 0x28DC), 0x0C00726Du);
}

// The uniform picker goes in last of team select's changes: its entry goes
// on to the A-Z code's, which goes on to the CPU opponent's, and it finds
// the uniform tables in the moved block. Each team's own uniform is its
// first two sets, left out where a part's image is not kept.
TEST_F(Teams32Export, TheUniformPickerFindsTheMovedTablesAndGoesOnToTheOtherEntries) {
    std::vector<uint8_t> rom = supported_rom();
    const Word opponent_words[] = {
        {0xE7658, 0x8C42A418}, {0xE76D8, 0x3C03802C}, {0xE76DC, 0x9463D864}, {0xE7EFC, 0x0C093578},
        {0xE7F08, 0x0C093552}, {0xE7F14, 0x0C09355F}, {0xE3DEC, 0x3C02802F}, {0xE3DF0, 0x8C42A418},
        {0xE6EA4, 0x3C02802C}, {0xE6EA8, 0x8442D864}, {0xE70A8, 0x0C09EE54}, {0xE8170, 0x0C09CF33},
    };
    for (const Word& word : opponent_words)
        rom_data::put32(rom, word.rom, word.value);
    {
        const quarn::teamdata::StoreEdit edit = quarn::teamdata::edit_store();
        // Every team starts with all parts on an image that is kept. Spoiling one home part of
        // team 2 then drops that whole set, which leaves 2 * 32 - 1 = 63 sets.
        for (quarn::teamdata::Team& team : edit->teams)
            team.uniform.fill(static_cast<uint16_t>(kept_at_mark_2));
        edit->teams[2].uniform[0] = static_cast<uint16_t>(kept_at_mark_2 + 1); // home part 0's image is not kept
    }
    quarn::export_applying = true;
    options().update_option_value("export_opponent", true);
    options().update_option_value("export_picker", true);
    quarn::export_applying = false;
    velmor_test::ConsoleRam game_ram(0x10000);
    // Chooses what the export finds when it parks the game: RAM to read, or null for a game that
    // won't hold still. The count starts again at 0 for each export.
    const auto parked_with = [&](uint8_t* rdram) {
        std::lock_guard lock(recorded().mutex);
        recorded().rdram = rdram;
        recorded().parks = 0;
    };

    parked_with(game_ram.rdram());
    // A copy is handed over because the last check compares the image with this ROM.
    dideve::set_rom_contents(std::vector<uint8_t>(rom));
    std::string message;
    testing::internal::CaptureStderr();
    std::vector<uint8_t> image = export_image(message);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[export] cart uniform picker: 63 sets\n"), std::string::npos) << log;
    EXPECT_NE(message.find(". At team select, C-left changes the uniform. Also in: Choose CPU Opponent, Houston, "
                           "team select A-Z."),
              std::string::npos)
        << message;
    EXPECT_EQ(recorded().parks, 1) << "the sets are read with the game held";
    const std::size_t block = (started_rom().size() + 15) / 16 * 16;
    // The chain can be followed in three words: the game calls the picker here, the picker's saved
    // target at 0x1CFAC is the A-Z entry, and the A-Z code's own saved target, which is
    // codes_clear_routine without the chooser, is now the opponent code.
    EXPECT_EQ(big_endian_word(image, 0xE6AC0), 0x0C007E24u);
    EXPECT_EQ(big_endian_word(image, 0xE8170), 0x0C007028u);
    EXPECT_EQ(big_endian_word(image, 0x1CFAC), 0x800F1164u) << "the A-Z code's entry";
    EXPECT_EQ(big_endian_word(image, block + 0x2B78), boot::opponent_chooser_code)
        << "which goes on to the CPU opponent's";
    // Three words describe the uniform tables: their RAM address 0x800EE700 + 0xE80 = 0x800EF580,
    // the same offset into the block on the cartridge, and 0x500.
    EXPECT_EQ(big_endian_word(image, 0x1CFB0), 0x800EF580u);
    EXPECT_EQ(big_endian_word(image, 0x1CFB4), block + 0xE80);
    EXPECT_EQ(big_endian_word(image, 0x1CFB8), 0x500u);
    const std::size_t sets = big_endian_word(image, 0x1CFA8);
    EXPECT_GT(sets, block) << "appended after the block";
    EXPECT_EQ(sets % 16, 0u);
    for (std::size_t t = 0; t < 32; ++t)
        EXPECT_EQ(image[0x1CF80 + t], t == 2 ? 1 : 2) << "team " << t;
    // Each team has 256 bytes, so team 2 starts at 512. With its home set dropped, the away set
    // moves up to the front instead of leaving a gap.
    EXPECT_EQ(image[sets + 2 * 256 + 1], kept_at_mark_2) << "team 2's away set first";

    // A game that does not hold still is not read: no picker.
    parked_with(nullptr);
    testing::internal::CaptureStderr();
    image = export_image(message);
    log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[export] cart uniform picker: 0 sets\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[export] the game didn't hold still for its uniform sets: no uniform picker\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(message.find("C-left"), std::string::npos) << message;
    EXPECT_EQ(big_endian_word(image, 0xE8170), 0x0C09CF33u);
    // The word is still the ROM's own, so nothing of the picker was written, not even its saved
    // target.
    EXPECT_EQ(big_endian_word(image, 0x1CFAC), big_endian_word(rom, 0x1CFAC));
}

} // namespace
