// The pak image reader on images laid out by the console's format.
#include "pak_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace paks_test {
namespace {

using namespace quarn::pakimg;

std::vector<int> page_numbers(const Note& note) {
    std::vector<int> pages;
    for (const int offset : note.pages)
        pages.push_back(offset / 256);
    return pages;
}

TEST(PakImage, ZeroImageHasNoNotes) {
    const Image zero(image_size, 0);
    EXPECT_TRUE(notes(zero.data()).empty());
    EXPECT_EQ(describe_plain(zero.data()), "Empty pak");
}

// Each page's chain entry is two bytes at 0x100 + 2 * page, high byte first, and names the next
// page. The test builds one good note and spoils the others by a few bytes each; only the note at
// index 3 may come out.
TEST(PakImage, NotesFollowTheirChainsAndBrokenOnesAreLeftOut) {
    Image image = blank_image();
    add_note(image, 3, "QUARN", {9, 5, 127});
    // A loop back to the note's first page.
    add_note(image, 4, "LOOP", {20, 21});
    image[0x100 + 2 * 21 + 1] = 20;
    // A chain into a page below 5, one into page 128, and a start page with a
    // non-zero high byte.
    add_note(image, 5, "LOW", {30, 31});
    image[0x100 + 2 * 30 + 1] = 4;
    add_note(image, 6, "HIGH", {40, 41});
    image[0x100 + 2 * 40 + 1] = 0x80;
    add_note(image, 7, "HIGHBYTE", {50});
    // Bytes 6 and 7 of a note entry are its start page, so this turns page 50 (0x0032) into
    // 0x0132. A reader that looked at the low byte alone would accept it.
    image[0x300 + 32 * 7 + 6] = 0x01;
    // Valid chains, but no publisher or no game code.
    add_note(image, 8, "NOPUB", {60}, 0x4E515A45, 0);
    add_note(image, 9, "NOCODE", {61}, 0, 0x3431);
    // A chain that ends on a free-page mark instead of the last-page mark.
    add_note(image, 10, "OPEN", {70});
    image[0x100 + 2 * 70 + 1] = 0x03;

    const std::vector<Note> found = notes(image.data());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].index, 3);
    EXPECT_EQ(found[0].game_code, 0x4E515A45u);
    EXPECT_EQ(found[0].publisher, 0x3431);
    EXPECT_EQ(found[0].name, "QUARN");
    EXPECT_EQ(page_numbers(found[0]), (std::vector<int>{9, 5, 127}));
}

TEST(PakImage, NamesDecodeFromTheConsoleCharacterSet) {
    struct Case {
        std::vector<uint8_t> codes;
        std::string text;
    };
    // Code 0x0F is a space and is dropped at the end of a name, 0x00 ends the name, and a code
    // without a character reads as a question mark, which 0x40 also gives as a character of its
    // own.
    const Case cases[] = {
        {std::vector<uint8_t>(16, 0x0F), ""},
        {{0x42, 0x34}, "?!"},
        {{0x1A, 0x33, 0x10, 0x19, 0x0F, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F},
         "AZ09 \"#'*+,-./:="},
        {{0x40, 0x41, 0x00, 0x1A}, "?@"},
        {{0x41, 0x0F, 0x0F}, "@"},
        {{0x01, 0xFF, 0x1B}, "??B"},
    };
    for (const Case& c : cases) {
        uint8_t name[16] = {};
        std::copy(c.codes.begin(), c.codes.end(), name);
        EXPECT_EQ(note_name(name), c.text);
    }
}

TEST(PakImage, StubsAreReadFromTheSlotsOfEveryNote) {
    Image image = blank_image();
    add_note(image, 0, "OTHER", {120});
    // Pages out of order, so that a slot straddles two distant pages.
    std::vector<int> pages = page_run(60, 45);
    std::swap(pages[15], pages[40]);
    add_note(image, 2, "QUARN 2000", pages);
    clear_slots(image, pages);
    put_stub(image, pages, 1, {0x0102030405060708ull, 7, 12, 2, 0xA1B2C3D4u});
    put_own_season(image, pages, 3);
    // A 30-page note holds slots 0 and 1 but not slot 2.
    const std::vector<int> small = page_run(10, 30);
    add_note(image, 5, "SMALL", small);
    put_stub(image, small, 0, {1, 1, 0, 20, 0});
    // Where slot 2 would lie if the note went on over the next pages.
    put_stub(image, page_run(10, 32), 2, {2, 2, 0, 0, 0});

    const std::vector<Stub> found = stubs(image.data());
    // Three stubs were put in, but the last lies past the small note's last page, 39, so it
    // belongs to no note.
    ASSERT_EQ(found.size(), 2u);
    // note is the position among the notes found, not the index in the note table: the entries at
    // 0, 2 and 5 count as 0, 1 and 2.
    EXPECT_EQ(found[0].note, 1);
    EXPECT_EQ(found[0].slot, 1);
    EXPECT_EQ(found[0].id, 0x0102030405060708ull);
    EXPECT_EQ(found[0].gen, 7u);
    EXPECT_EQ(found[0].team, 12);
    EXPECT_EQ(found[0].week, 2);
    EXPECT_EQ(found[0].crc, 0xA1B2C3D4u);
    for (size_t i = 0; i < 32; ++i)
        EXPECT_EQ(found[0].offsets[i], note_offset(pages, 0xF00 + 0x774 + i));
    EXPECT_EQ(found[1].note, 2);
    EXPECT_EQ(found[1].slot, 0);
    EXPECT_EQ(stub_refs(image.data()), (SeasonRefs{{1, 1}, {0x0102030405060708ull, 7}}));
    // Stubs come first, then the notes in table order. Stored week 2 reads as week 3, 20 as
    // playoffs, and the slot with the game's own season gives 1 season.
    EXPECT_EQ(describe_plain(image.data()), "Season, week 3; Season, playoffs; OTHER; 1 season; SMALL");
}

TEST(PakImage, DescriptionsOfNotes) {
    struct Case {
        const char* name;
        int pages;
        std::vector<int> own_slots;
        std::string text;
    };
    // Counting seasons takes a name that starts with QUARN and 45 pages; one page fewer, or QUAR,
    // gives just the name, and a note without a name is another game's save.
    const Case cases[] = {
        {"QUARN", 45, {0, 2}, "2 seasons"}, {"QUARN", 45, {}, "No seasons"},    {"QUARN", 44, {0}, "QUARN"},
        {"QUAR", 45, {0}, "QUAR"},          {"", 2, {}, "Another game's save"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Image image = blank_image();
        const std::vector<int> pages = page_run(5, c.pages);
        add_note(image, 0, c.name, pages);
        if (c.pages >= 45)
            clear_slots(image, pages);
        for (const int slot : c.own_slots)
            put_own_season(image, pages, slot);
        // A stub keeps its slot from counting as a season of the game's own.
        if (c.pages >= 45)
            put_stub(image, pages, 3, {5, 5, 0, 22, 0});
        const std::string stub_part = c.pages >= 45 ? "Season, season over" : "";
        const std::string plain = describe_plain(image.data());
        // With a stub present, No seasons is dropped and the stub's text stands alone; other texts
        // follow it after a semicolon, as in Season, season over; 2 seasons.
        EXPECT_EQ(plain, stub_part.empty() ? c.text : (c.text == "No seasons" ? stub_part : stub_part + "; " + c.text));
    }
}

TEST(PakImage, GuardPutsBackTheBytesOfProtectedStubs) {
    Image image = blank_image();
    const std::vector<int> pages = page_run(5, 45);
    add_note(image, 0, "QUARN", pages);
    put_stub(image, pages, 1, {11, 1, 0, 0, 0});
    put_stub(image, pages, 2, {22, 1, 0, 0, 0});
    const size_t at = note_offset(pages, 0xF00 + 0x774);
    const uint32_t block = static_cast<uint32_t>(at / 32);
    // The stub starts at 7028, so the block is 219 and within is 20: bytes 0 to 19 aren't the
    // stub's and take the new values, bytes 20 to 31 are put back from the image.
    const size_t within = at % 32;

    std::vector<uint8_t> bytes(image.begin() + block * 32, image.begin() + block * 32 + 32);
    for (uint8_t& b : bytes)
        b ^= 0x5A;
    std::vector<uint8_t> guarded = bytes;
    const std::vector<Stub> kept = guard_block(image.data(), block, guarded.data(), -1, {});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].slot, 1);
    for (size_t i = 0; i < 32; ++i)
        EXPECT_EQ(guarded[i], i >= within ? image[block * 32 + i] : bytes[i]) << i;

    // Either a save of slot 1 or an exemption for season 11, gen 1 lifts the guard, so the bytes
    // pass unchanged.
    for (const auto& [slot, exempt] : {std::pair<int, SeasonRefs>{1, {}}, {-1, {{11, 1}}}}) {
        std::vector<uint8_t> free = bytes;
        EXPECT_TRUE(guard_block(image.data(), block, free.data(), slot, exempt).empty());
        EXPECT_EQ(free, bytes);
    }
    std::vector<uint8_t> outside = bytes;
    // The image's 128 pages of 256 bytes make blocks 0 to 1023, so 1024 is the first one outside
    // and is left alone.
    EXPECT_TRUE(guard_block(image.data(), 1024, outside.data(), -1, {}).empty());
    EXPECT_EQ(outside, bytes);
}

TEST(PakImage, ReleasedReferencesAreThoseTheNewImageLacks) {
    Image before = blank_image();
    const std::vector<int> pages = page_run(5, 45);
    add_note(before, 0, "QUARN", pages);
    put_stub(before, pages, 0, {1, 1, 0, 0, 0});
    put_stub(before, pages, 1, {2, 1, 0, 0, 0});
    Image after = before;
    // A new gen in the same slot is a new reference: {2, 1} is gone from the image, while {2, 2}
    // wasn't there before.
    put_stub(after, pages, 1, {2, 2, 0, 0, 0});
    EXPECT_EQ(released_by(before.data(), after.data()), (SeasonRefs{{2, 1}}));
    // Bytes 4 and 5 of the entry are the publisher; without one the note no longer counts, so its
    // stubs go with it.
    after[0x300 + 4] = after[0x300 + 5] = 0;
    EXPECT_EQ(released_by(before.data(), after.data()), (SeasonRefs{{1, 1}, {2, 1}}));
}

std::time_t local_time(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime work out whether daylight saving applies on that date in the local time zone.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(PakHistoryNames, NamesCarryTheLocalTimeAndParseBack) {
    const std::time_t when = local_time(2025, 3, 5, 15, 7, 9);
    const std::string name = history_name("quarn2000_pak1", when);
    EXPECT_EQ(name, "quarn2000_pak1-20250305-150709.mpk");
    EXPECT_EQ(parse_time(name, "quarn2000_pak1"), when);
    EXPECT_EQ(parse_time("quarn2000_pak1-20250305-150709-3.mpk", "quarn2000_pak1"), when);
    // 0 is the answer for a name that doesn't parse. The quarn2000_pak10 name is refused although
    // it starts with the stem, because a dash must follow.
    for (const char* refused : {"quarn2000_pak1-20250305-150709.bak", "quarn2000_pak1-2025.mpk",
                                "quarn2000_pak1-2025030X-150709.mpk", "quarn2000_pak10-20250305-150709.mpk"})
        EXPECT_EQ(parse_time(refused, "quarn2000_pak1"), 0) << refused;
    EXPECT_EQ(parse_time(name, "quarn2000_pak2"), 0);
}

TEST(PakHistoryNames, PruningKeepsTheNewestAndOnePerRecentDay) {
    const std::string stem = "quarn2000_pak1";
    const std::time_t now = local_time(2025, 6, 20, 12, 0, 0);
    struct Case {
        int copies;
        std::time_t step;
        size_t pruned_from;
    };
    // Copies a minute apart, all today: the five oldest go. One a day for
    // thirty days: the ten oldest go.
    for (const Case& c : {Case{25, 60, 20}, Case{30, 86400, 20}}) {
        std::vector<std::string> names{"notes.txt", "quarn2000_pak2-20250101-000000.mpk"};
        // Index 0 is the newest copy and pruned_from the first index that must go: with 20 copies
        // kept, 25 lose 20 to 24 and 30 lose 20 to 29.
        for (int i = 0; i < c.copies; ++i)
            names.push_back(history_name(stem, now - i * c.step));
        std::vector<std::string> expected;
        for (int i = static_cast<int>(c.pruned_from); i < c.copies; ++i)
            expected.push_back(history_name(stem, now - i * c.step));
        std::vector<std::string> pruned = history_prune(names, stem, now, 20, 14);
        std::sort(pruned.begin(), pruned.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pruned, expected) << c.copies;
    }
    // Nineteen copies today and one yesterday: a further one today deletes
    // nothing; the next one today makes the oldest of today's go and keeps
    // yesterday's.
    std::vector<std::string> names{history_name(stem, now - 86400)};
    for (int i = 0; i < 19; ++i)
        names.push_back(history_name(stem, now - 60 * (i + 2)));
    names.push_back(history_name(stem, now - 60));
    // There are 21 copies for a limit of 20, but the one past the limit is yesterday's and stays
    // as the newest of a day within the last 14.
    EXPECT_TRUE(history_prune(names, stem, now, 20, 14).empty());
    names.push_back(history_name(stem, now));
    EXPECT_EQ(history_prune(names, stem, now, 20, 14), std::vector<std::string>{history_name(stem, now - 60 * 20)});
}

} // namespace
} // namespace paks_test
