// The game's file table in console RAM: the lookups that find added files,
// the extra entries, and a save state's table brought in line with this
// run's image.
#include "added_files.hpp"

#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <saves/state_modules.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/game_data_rom.hpp>

#include <dideve/rom.hpp>
#include <divederirid/context.hpp>

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <xxhash.h>

#include <algorithm>
#include <cstring>

namespace {

namespace rom_data = velmor_test::game_data;

using boot::fs_header;
using boot::fs_table;
using main_segment::extra_file_entries;
// Free places of RAM for the game's table and the file routine's stack.
constexpr uint32_t header = dideve::memory::console_base + 0x200000;
// The header takes 16 bytes, so a gap of 0x100 keeps the entries clear of it.
constexpr uint32_t table = header + 0x100;
constexpr uint32_t stack = dideve::memory::console_base + 0x300000;
// Where the file system's header lies in an image. Its word at 8 is the table's offset, counted
// from this place and not from the image's start; its word at 12 is the number of entries.
constexpr std::size_t base = 0x150C40;

class GameFileTable : public testing::Test {
protected:
    // The game's table as the game copies it from an image: header and
    // entries byte for byte.
    void copy_table(const std::vector<uint8_t>& rom) {
        const uint32_t count = quarn::rd32(rom.data(), base + 12);
        const std::size_t entries = base + quarn::rd32(rom.data(), base + 8);
        // The header's own words still describe the image, so the game keeps two pointers of its
        // own in RAM. The lookups start from those, which is why both are written below and why a
        // test can spoil either one.
        ram.write_bytes(header, std::span(rom).subspan(base, 16));
        ram.write_bytes(table, std::span(rom).subspan(entries, 40 * count));
        ram.write_word(fs_header, header);
        ram.write_word(fs_table, table);
    }

    // Sets up the registers as the game's file routine has them when its sorted search ends
    // without a find: the wanted name 16 bytes above the stack pointer, r19 zero for "not found",
    // and r16 holding 0x55. That odd value shows whether a miss left r16 alone. The name goes to
    // the good stack even when a test changes r29 afterwards.
    dideve_context looking_for(const std::string& name) {
        ram.write_string(stack + 16, name);
        dideve_context ctx{};
        ctx.r29 = dideve::sign_extend(stack);
        ctx.r16 = 0x55;
        return ctx;
    }

    velmor_test::ConsoleRam ram;
};

std::vector<uint8_t> named_files(const std::vector<std::string>& names) {
    std::vector<rom_data::File> files;
    for (const std::string& name : names)
        files.push_back({name, std::vector<uint8_t>(8, static_cast<uint8_t>(name.size()))});
    std::vector<uint8_t> rom(0x1000, 0);
    rom_data::put_file_system(rom, files);
    return rom;
}

// The whole table is searched, in any order: added names follow the sorted
// ones. The game upper-cases the name it wants, so a name is found whatever
// its case. A wanted name is cut to 23 characters, so a table name that
// fills its 24 characters is never found.
TEST_F(GameFileTable, TheScanFindsNamesTheSortedSearchCannot) {
    // The entries end up sorted, not in the order given here: '_' (0x5F) comes before 'l' (0x6C),
    // so the name of 23 characters is entry 0, the one of 24 is entry 1, "alpha" is 2 and "zulu"
    // is 3.
    copy_table(named_files({"alpha", "zulu", "a_name_of_exactly_23_ch", "a_name_of_exactly_24_chr"}));
    struct Case {
        std::string wanted;
        bool found;
        uint32_t index;
    };
    // "alph" checks that the start of a name isn't a match. The name with XYZ added is cut back to
    // its first 23 characters and so finds entry 0, while the name of 24 loses its last letter and
    // matches nothing.
    const Case cases[] = {
        {"zulu", true, 3},
        {"alpha", true, 2},
        {"ALPHA", true, 2},
        {"alph", false, 0},
        {"a_name_of_exactly_23_ch", true, 0},
        {"a_name_of_exactly_23_chXYZ", true, 0},
        {"a_name_of_exactly_24_chr", false, 0},
        {"nothing", false, 0},
    };
    for (const Case& c : cases) {
        dideve_context ctx = looking_for(c.wanted);
        quarn_fs_scan(ram.rdram(), &ctx);
        EXPECT_EQ(ctx.r19, c.found ? 1u : 0u) << c.wanted;
        EXPECT_EQ(ctx.r16, c.found ? c.index : 0x55u) << c.wanted;
    }
}

TEST_F(GameFileTable, TheScanLeavesAFindAndBadPointersAlone) {
    copy_table(named_files({"alpha"}));
    dideve_context ctx = looking_for("alpha");
    // With r19 already set, the scan has to keep the earlier result. "alpha" is entry 0 here, so a
    // scan that ran anyway would turn the 9 into 0.
    ctx.r19 = 1;
    ctx.r16 = 9;
    quarn_fs_scan(ram.rdram(), &ctx);
    EXPECT_EQ(ctx.r16, 9u) << "the binary search found it";

    struct Case {
        uint32_t header;
        uint32_t table;
        uint32_t stack;
    };
    // Each case spoils one pointer and keeps the other two good. Console RAM ends at 0x80800000: a
    // header at 0x807FFFF8 has 8 of its 16 bytes inside, and a stack at 0x807FFFF0 puts the name,
    // 16 bytes on, exactly at the end. "alpha" is in the table, so r19 staying 0 comes from the
    // bad pointer and not from a missing name.
    for (const Case& c : {Case{0, table, stack}, Case{0x807FFFF8, table, stack}, Case{header, 0x90000000, stack},
                          Case{header, table, 0x807FFFF0}, Case{header, table, 0x00001000}}) {
        ram.write_word(fs_header, c.header);
        ram.write_word(fs_table, c.table);
        ctx = looking_for("alpha");
        ctx.r29 = dideve::sign_extend(c.stack);
        quarn_fs_scan(ram.rdram(), &ctx);
        EXPECT_EQ(ctx.r19, 0u) << std::hex << c.header << " " << c.table << " " << c.stack;
    }
    ram.write_word(fs_header, 0x807FFFF8);
    EXPECT_EQ(quarn::fs_ram_count(ram.rdram()), 0u) << "a header that runs past console RAM";
}

TEST_F(GameFileTable, ACountPastTheEndOfConsoleRamStopsThere) {
    copy_table(named_files({"alpha"}));
    // Room for one entry before the end of console RAM.
    constexpr uint32_t last_table = dideve::memory::console_base + 0x800000 - 40;
    ram.write_bytes(last_table, ram.read_bytes(table, 40));
    ram.write_word(fs_table, last_table);
    // The count promises over four billion entries where one fits. The search for "nothing" has to
    // end at the edge of RAM, and the search for "alpha" shows that the last entry that fits is
    // still read.
    ram.write_word(header + 12, 0xFFFFFFFF);
    dideve_context ctx = looking_for("nothing");
    quarn_fs_scan(ram.rdram(), &ctx);
    EXPECT_EQ(ctx.r19, 0u);
    ctx = looking_for("alpha");
    quarn_fs_scan(ram.rdram(), &ctx);
    EXPECT_EQ(ctx.r19, 1u);
    // The count comes back as the header has it; the limit is applied by the scan, not by this
    // function.
    EXPECT_EQ(quarn::fs_ram_count(ram.rdram()), 0xFFFFFFFFu);
}

// Extra entries are filled once per process, so one test sees them from
// none to some.
TEST_F(GameFileTable, ExtraEntriesOfThe32ByteLayout) {
    // Extra files are numbered from 0x7000 in the order they are added. With none added, even the
    // first number isn't an extra file.
    EXPECT_FALSE(quarn_fs_is_extra(0x7000));
    dideve_context ctx = looking_for("annc_tulsa.wbk");
    quarn_fs_lookup_extra(ram.rdram(), &ctx);
    EXPECT_EQ(ctx.r19, 0u);

    std::array<uint8_t, 32> first{};
    std::array<uint8_t, 32> second{};
    // These entries have 20 bytes for the name, so this one fills its field and the comparison has
    // to stop at the field's end instead of looking for a zero byte.
    const std::string long_name = "announcer_of_tulsa_x"; // 20 characters, no zero byte
    std::copy(long_name.begin(), long_name.end(), first.begin());
    std::copy_n("annc_tulsa.wbk", 14, second.begin());
    // A value in the last byte makes the comparison of RAM below notice a copy that stops short of
    // 32 bytes.
    second[31] = 0x77;
    quarn::fs_add_extra_entry(first);
    quarn::fs_add_extra_entry(second);
    EXPECT_FALSE(quarn_fs_is_extra(0x6FFF));
    EXPECT_TRUE(quarn_fs_is_extra(0x7000));
    EXPECT_TRUE(quarn_fs_is_extra(0x7001));
    EXPECT_FALSE(quarn_fs_is_extra(0x7002));
    EXPECT_EQ(quarn_fs_extra_entry(0x7000), extra_file_entries);
    EXPECT_EQ(quarn_fs_extra_entry(0x7001), extra_file_entries + 32);

    // The wanted name is still in RAM and r19 is still 0 from the miss above, so the same search
    // is repeated and the new entries are the difference.
    quarn_fs_lookup_extra(ram.rdram(), &ctx);
    EXPECT_EQ(ctx.r19, 1u);
    EXPECT_EQ(ctx.r16, 0x7001u);
    ctx = looking_for("ANNC_TULSA.WBK");
    quarn_fs_lookup_extra(ram.rdram(), &ctx);
    EXPECT_EQ(ctx.r16, 0x7001u) << "the game's upper-cased search";
    ctx = looking_for(long_name + "_and_more");
    quarn_fs_lookup_extra(ram.rdram(), &ctx);
    EXPECT_EQ(ctx.r16, 0x7000u) << "the first 20 characters count";

    // The searches above succeed before this call. It is what puts the entries in console RAM, 32
    // bytes apart, at the addresses that quarn_fs_extra_entry gave.
    quarn::art_install_extras(ram.rdram());
    EXPECT_EQ(ram.read_bytes(extra_file_entries, 32), std::vector<uint8_t>(first.begin(), first.end()));
    EXPECT_EQ(ram.read_bytes(extra_file_entries + 32, 32), std::vector<uint8_t>(second.begin(), second.end()));
}

// Two runs with the same game files, the added one at another place of
// their images (the second image is longer); a third run with another file.
struct Runs {
    std::vector<uint8_t> saved_in;
    std::vector<uint8_t> loaded_in;
    std::vector<uint8_t> other_files;
};

// The image is lengthened after its file system is written, and the commit adds its file at the
// end. The added file thus starts at 0x160000 in one run and 0x170000 in the other, stored as
// offsets 0xF3C0 and 0x1F3C0 from the file system's header. The game's own title.wms lies at the
// same place in both.
Runs runs() {
    auto image = [](std::size_t size, const char* added) {
        std::vector<uint8_t> rom(0x1000, 0);
        rom_data::put_file_system(rom, {{"title.wms", std::vector<uint8_t>(40, 1)}});
        rom.resize(size);
        quarn::AddedFiles files;
        files.register_file(added, std::vector<uint8_t>(24, 2));
        return *files.commit(rom);
    };
    return {image(0x160000, "credits.wms"), image(0x170000, "credits.wms"), image(0x160000, "other.wms")};
}

const quarn::StateModule& files_module() {
    const auto& modules = quarn::state_modules();
    const auto found = std::find_if(modules.begin(), modules.end(), [](const auto& m) { return m.name == "files"; });
    EXPECT_NE(found, modules.end());
    return *found;
}

TEST_F(GameFileTable, TheNamesHashCoversTheTableNamesInOrder) {
    const Runs images = runs();
    dideve::set_rom_contents(std::vector<uint8_t>(images.saved_in));
    const std::vector<uint8_t>& rom = images.saved_in;
    const uint32_t count = quarn::rd32(rom.data(), base + 12);
    std::vector<uint8_t> names;
    // The first 24 bytes of an entry are its name field, zero bytes included. Offsets and sizes
    // stay out of the hash, so moving a file doesn't change it; the number of entries is the
    // hash's seed.
    for (uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = base + quarn::rd32(rom.data(), base + 8) + 40 * i;
        names.insert(names.end(), rom.begin() + static_cast<std::ptrdiff_t>(entry),
                     rom.begin() + static_cast<std::ptrdiff_t>(entry + 24));
    }
    EXPECT_EQ(quarn::fs_names_hash(), XXH64(names.data(), names.size(), count));
    // An image of 0x2000 bytes ends long before the place of the file system's header.
    dideve::set_rom_contents(std::vector<uint8_t>(0x2000, 0));
    EXPECT_EQ(quarn::fs_names_hash(), 0u) << "no usable table";
}

TEST_F(GameFileTable, AStateOfOtherGameFilesIsRefused) {
    const Runs images = runs();
    dideve::set_rom_contents(std::vector<uint8_t>(images.saved_in));
    const quarn::StateBytes block = files_module().save();
    ASSERT_EQ(block.size(), 8u);
    uint64_t stored = 0;
    std::memcpy(&stored, block.data(), 8);
    EXPECT_EQ(stored, quarn::fs_names_hash()) << "in the host's byte order";

    // The check compares the block with the image set at that moment, so the image is changed
    // before each check that needs another one. An empty answer means that the state may be
    // loaded.
    dideve::set_rom_contents(std::vector<uint8_t>(images.other_files));
    EXPECT_EQ(files_module().check(block),
              "This state was saved with other Add-Ons (art, uniforms or a different 2026 Season), so it can't be "
              "loaded now.");
    EXPECT_EQ(files_module().check(quarn::StateBytes(7, 1)), "") << "a block of another size passes";
    dideve::set_rom_contents(std::vector<uint8_t>(images.loaded_in));
    EXPECT_EQ(files_module().check(block), "") << "the same files at other places";
}

TEST_F(GameFileTable, AfterALoadTheTableReadsThisRunsImage) {
    const Runs images = runs();
    dideve::set_rom_contents(std::vector<uint8_t>(images.loaded_in));
    copy_table(images.saved_in);
    const std::vector<uint8_t> saved_table = ram.read_bytes(table, 80);
    // The new name stays within the 24 bytes of entry 1's name field. The 16 bytes from 64 on are
    // that entry's sizes, offset and kind, which have to keep the saved run's values.
    ram.write_string(table + 40, "~other.wms");
    EXPECT_FALSE(quarn::fs_restore_entry(ram.rdram(), 1)) << "a name that differs is left alone";
    EXPECT_EQ(ram.read_bytes(table + 64, 16), std::vector<uint8_t>(saved_table.begin() + 64, saved_table.end()));

    copy_table(images.saved_in);
    testing::internal::CaptureStderr();
    // One entry moves: the added file's offset differs between the two images, while title.wms
    // already matches.
    EXPECT_EQ(quarn::fs_sync_ram_toc(ram.rdram()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[savestate] file table: 1 of 2 entries moved to this run's ROM image\n");
    const std::vector<uint8_t>& rom = images.loaded_in;
    const std::size_t entries = base + quarn::rd32(rom.data(), base + 8);
    EXPECT_EQ(ram.read_bytes(table, 80), std::vector<uint8_t>(rom.begin() + static_cast<std::ptrdiff_t>(entries),
                                                              rom.begin() + static_cast<std::ptrdiff_t>(entries + 80)));
    // Guards the test itself: if both images had the same table, the comparison above would hold
    // without any entry being moved.
    EXPECT_NE(ram.read_bytes(table, 80), saved_table);
    EXPECT_EQ(quarn::fs_sync_ram_toc(ram.rdram()), 0) << "nothing left to move";
    // The table has entries 0 and 1, so these are the nearest numbers outside it on either side.
    EXPECT_FALSE(quarn::fs_restore_entry(ram.rdram(), -1));
    EXPECT_FALSE(quarn::fs_restore_entry(ram.rdram(), 2));
}

} // namespace
