/*
 * Runs patch_rom on small generated images and checks both its result code and the output vector.
 * Good patches come either from encode_bps, which derives one from a source and a target, or from
 * BpsWriter, which spells out single actions so that a test can choose cursor steps, checksums and
 * declared sizes freely. Bad patches are made with the same writer or from raw bytes. The output
 * vector holds a marker byte before a run, which shows whether patch_rom replaced the contents or
 * left them alone. The checksum function has its own test, because patch_rom accepts patches whose
 * checksums are wrong.
 */
#include <dideve/bps_patch.hpp>

#include <velmor_test/bps_encoder.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using dideve::patcher::patch_rom;
using dideve::patcher::PatcherResult;
using velmor_test::BpsWriter;

namespace {

// Gives repeatable bytes without a short period, so a copy from a wrong offset shows up in the
// comparison. The multiplication alone would repeat after 256 bytes; the shifted index breaks
// that. With seed 5, byte 0 is 5, while byte 256 is 5 ^ 32 = 37.
std::vector<uint8_t> pattern(std::size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; i++) {
        bytes[i] = static_cast<uint8_t>((i * 31 + seed) ^ (i >> 3));
    }
    return bytes;
}

// The target is computed from the source, so a case states just the edit. Lambdas may take the
// source by value and change their own copy, or by reference when they merely read it.
struct EncodedCase {
    const char* name;
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> make_target;
};

} // namespace

// Patches written by the test's own encoder from a source and a target
// reproduce the target exactly.
TEST(BpsPatch, EncodedPatchesRebuildTheirTarget) {
    const std::vector<uint8_t> source = pattern(600, 5);
    const EncodedCase cases[] = {
        {"identical", [](const auto& s) { return s; }},
        {"a few bytes changed",
         [](auto s) {
             // Touches a byte near the start, one in the middle and the last of the 600, so the
             // final unchanged stretch ends before the image does.
             s[10] ^= 0xFF;
             s[300] = 0;
             s[599] = 1;
             return s;
         }},
        {"blocks of the source moved around",
         [](const auto& s) {
             // The target is again 600 bytes: 400 to 599, then 0 to 199, then 100 to 299. Bytes
             // 100 to 199 therefore occur twice, and the blocks force the source position to move
             // backwards as well as forwards.
             std::vector<uint8_t> t(s.begin() + 400, s.end());
             t.insert(t.end(), s.begin(), s.begin() + 200);
             t.insert(t.end(), s.begin() + 100, s.begin() + 300);
             return t;
         }},
        {"a run and repeats of new bytes",
         [](auto s) {
             // Inserting 100 equal bytes shifts the rest of the source, so bytes after position 50
             // no longer line up with the output position. With the five 9-byte phrases the target
             // has 600 + 100 + 45 = 745 bytes.
             s.insert(s.begin() + 50, 100, 0x42);
             const std::vector<uint8_t> phrase = {1, 2, 3, 4, 5, 6, 7, 8, 9};
             for (int i = 0; i < 5; i++) {
                 s.insert(s.end(), phrase.begin(), phrase.end());
             }
             return s;
         }},
        {"shorter", [](const auto& s) { return std::vector<uint8_t>(s.begin() + 7, s.begin() + 77); }},
        {"empty", [](const auto&) { return std::vector<uint8_t>{}; }},
    };
    for (const EncodedCase& test : cases) {
        const std::vector<uint8_t> target = test.make_target(source);
        const std::vector<uint8_t> patch = velmor_test::encode_bps(source, target);
        // The marker must be gone after success. The empty target depends on this most: a
        // patch_rom that appended, or returned early without clearing, would leave 0xEE behind.
        std::vector<uint8_t> output = {0xEE};
        EXPECT_EQ(patch_rom(source, patch, output), PatcherResult::Success) << test.name;
        EXPECT_EQ(output, target) << test.name;
    }
}

TEST(BpsPatch, HandWrittenPatchesApply) {
    const std::vector<uint8_t> rom = pattern(64, 9);
    struct Case {
        const char* name;
        std::vector<uint8_t> patch;
        std::vector<uint8_t> expected;
    };
    std::vector<Case> cases;
    {
        BpsWriter writer(rom.size(), 0);
        cases.push_back({"no actions: empty output", writer.finish(), {}});
    }
    {
        // A copy one byte behind the end reads what it has just written.
        BpsWriter writer(rom.size(), 6);
        writer.target_read(std::vector<uint8_t>{7});
        writer.target_copy(5, 0);
        cases.push_back({"target copy repeats the last byte", writer.finish(), {7, 7, 7, 7, 7, 7}});
    }
    {
        BpsWriter writer(rom.size(), 2);
        // Offset 62 with length 2 ends exactly at the 64-byte image's end, the furthest a copy may
        // reach.
        writer.source_copy(2, 62);
        cases.push_back({"wrong checksums are not compared", writer.finish(0xDEADBEEF, 1, 2), {rom[62], rom[63]}});
    }
    {
        BpsWriter writer(rom.size(), 3, "title=metadata");
        // Offsets are relative to where the last source copy stopped. The first copy reads byte 40
        // and leaves the cursor at 41; the step of -31 then moves it to 10, so bytes 10 and 11
        // follow.
        writer.source_copy(1, 40);
        writer.source_copy(2, -31);
        cases.push_back({"metadata skipped, negative source step", writer.finish(), {rom[40], rom[10], rom[11]}});
    }
    {
        BpsWriter writer(rom.size(), 999);
        writer.source_read(4);
        cases.push_back({"declared target size not compared", writer.finish(), {rom[0], rom[1], rom[2], rom[3]}});
    }
    for (const Case& test : cases) {
        std::vector<uint8_t> output = {0xEE};
        EXPECT_EQ(patch_rom(rom, test.patch, output), PatcherResult::Success) << test.name;
        EXPECT_EQ(output, test.expected) << test.name;
    }
}

// A patch of a few bytes may declare a target far larger than its actions
// build; memory is taken for what they build, not for the declaration.
TEST(BpsPatch, DeclaredTargetSizeIsNotReservedBeyondWhatTheActionsBuild) {
    const std::vector<uint8_t> rom = pattern(64, 9);
    // The declaration is the largest one accepted, while the single action builds 4 bytes. The
    // capacity limit below leaves room for ordinary vector growth but not for a reservation made
    // from the header.
    BpsWriter writer(rom.size(), dideve::patcher::max_target_size);
    writer.source_read(4);
    std::vector<uint8_t> output;
    ASSERT_EQ(patch_rom(rom, writer.finish(), output), PatcherResult::Success);
    EXPECT_EQ(output, std::vector<uint8_t>(rom.begin(), rom.begin() + 4));
    EXPECT_LT(output.capacity(), 4096u);
}

// Damaged and hostile patches fail with their code, leave the caller's
// vector alone and never read or write outside the image or the patch (the
// sanitizer build checks the latter).
TEST(BpsPatch, DamagedPatchesFailWithoutTouchingTheOutput) {
    const std::vector<uint8_t> rom = pattern(64, 3);
    const std::vector<uint8_t> good = [&] {
        BpsWriter writer(rom.size(), 4);
        writer.source_read(4);
        return writer.finish();
    }();
    const std::vector<uint8_t> empty = BpsWriter(rom.size(), 0).finish();
    // Wraps a list of actions in a valid header and footer, so a case fails because of its
    // actions. The default source size matches the 64-byte image; passing 65 makes the header
    // itself the mismatch.
    const auto with = [&](const std::function<void(BpsWriter&)>& body, uint64_t source_size = 64) {
        BpsWriter writer(source_size, 64);
        body(writer);
        return writer.finish();
    };
    // In a BPS number the high bit marks the last byte, so 64 is the single byte 0xC0. Cutting at
    // 5 keeps the magic and the source size and loses the target size.
    const auto cut = [&](std::size_t length) { return std::vector<uint8_t>(good.begin(), good.begin() + length); };
    const std::vector<uint8_t> overflowing_number = {0xFF, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x80};

    struct Case {
        const char* name;
        std::vector<uint8_t> patch;
        PatcherResult expected;
    };
    const Case cases[] = {
        {"empty", {}, PatcherResult::InvalidPatch},
        {"three bytes", {'B', 'P', 'S'}, PatcherResult::InvalidPatch},
        {"wrong magic",
         {'B', 'P', 'S', '2', 0xC0, 0x84, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         PatcherResult::InvalidPatch},
        {"header number runs out", cut(5), PatcherResult::InvalidPatch},
        {"metadata reaches the end",
         [&] {
             // The header declares source size 64, target size 0 and 12 bytes of metadata (0x8C is
             // 0x80 + 12). The 12 bytes appended next are all used up as metadata, which leaves
             // nothing for the footer.
             std::vector<uint8_t> patch = {'B', 'P', 'S', '1', 0xC0, 0x80, 0x8C};
             patch.resize(patch.size() + 12);
             return patch;
         }(),
         PatcherResult::InvalidPatch},
        {"source size of another ROM", with([](BpsWriter& w) { w.source_read(1); }, 65),
         PatcherResult::WrongSourceSize},
        {"footer of 11 bytes", std::vector<uint8_t>(empty.begin(), empty.end() - 1), PatcherResult::InvalidPatch},
        {"footer of 13 bytes",
         [&] {
             std::vector<uint8_t> patch = empty;
             // One surplus byte is enough for refusal: the 12 footer bytes must follow the last
             // action directly.
             patch.push_back(0x80);
             return patch;
         }(),
         PatcherResult::InvalidPatch},
        {"action number runs into the end",
         [&] {
             BpsWriter writer(64, 1);
             // A byte with its high bit clear says that more follow, so the action number is still
             // unfinished where the footer begins.
             writer.raw(std::vector<uint8_t>{0x00});
             return writer.finish();
         }(),
         PatcherResult::InvalidPatch},
        {"action number beyond 64 bits", with([&](BpsWriter& w) { w.raw(overflowing_number); }),
         PatcherResult::InvalidPatch},
        {"target size beyond the cap",
         [&] {
             // Although a declared size that differs from the built one is accepted, a declaration
             // above the cap is refused, even when the actions build a single byte.
             BpsWriter writer(64, dideve::patcher::max_target_size + 1);
             writer.source_read(1);
             return writer.finish();
         }(),
         PatcherResult::InvalidPatch},
        {"source read past the ROM", with([](BpsWriter& w) { w.source_read(65); }), PatcherResult::InvalidPatch},
        {"source read after output outgrew the ROM", with([](BpsWriter& w) {
             // A source read takes its bytes from the current output position. After 64 + 1 bytes
             // of output it would start at index 65, and the image's last index is 63.
             w.source_read(64);
             w.target_copy(1, 0);
             w.source_read(1);
         }),
         PatcherResult::InvalidPatch},
        {"target read longer than the patch", with([](BpsWriter& w) { w.action(BpsWriter::TargetRead, 40); }),
         PatcherResult::InvalidPatch},
        {"source copy before the start", with([](BpsWriter& w) { w.source_copy(1, -1); }), PatcherResult::InvalidPatch},
        {"source copy past the end", with([](BpsWriter& w) { w.source_copy(2, 63); }), PatcherResult::InvalidPatch},
        {"source copy wrapping around", with([](BpsWriter& w) {
             w.source_copy(4, 8);
             w.action(BpsWriter::SourceCopy, 1);
             // Bit 0 of an offset is its sign and the rest its magnitude, so this number means
             // +(2^63 - 1). The cursor stands at 12 after the first copy, and the sum no longer
             // fits a signed 64-bit value.
             w.number(UINT64_MAX - 1);
         }),
         PatcherResult::InvalidPatch},
        {"source copy offset number runs out", with([](BpsWriter& w) {
             w.action(BpsWriter::SourceCopy, 1);
             w.raw(std::vector<uint8_t>(20, 0x00));
         }),
         PatcherResult::InvalidPatch},
        {"target copy from an empty output", with([](BpsWriter& w) { w.target_copy(1, 0); }),
         PatcherResult::InvalidPatch},
        {"target copy at the output's end", with([](BpsWriter& w) {
             w.source_read(4);
             // Four bytes are written, at 0 to 3. Offset 4 names the byte about to be written,
             // which a target copy may not read.
             w.target_copy(1, 4);
         }),
         PatcherResult::InvalidPatch},
        {"target copy before the start", with([](BpsWriter& w) {
             w.source_read(4);
             w.target_copy(1, -1);
         }),
         PatcherResult::InvalidPatch},
        {"target copy beyond the size cap", with([](BpsWriter& w) {
             // The cap also holds for the output being built: 1 byte plus max_target_size is one
             // too many, whatever the header declares.
             w.source_read(1);
             w.target_copy(dideve::patcher::max_target_size, 0);
         }),
         PatcherResult::InvalidPatch},
        {"action length beyond 64 bits", with([](BpsWriter& w) { w.number(UINT64_MAX); }), PatcherResult::InvalidPatch},
    };
    for (const Case& test : cases) {
        std::vector<uint8_t> output = {0xEE};
        EXPECT_EQ(patch_rom(rom, test.patch, output), test.expected) << test.name;
        // Holds also for cases whose first actions were valid, so partial output must not reach
        // the caller's vector.
        EXPECT_EQ(output, std::vector<uint8_t>{0xEE}) << test.name;
    }
}

TEST(BpsPatch, Crc32MatchesTheStandardCheckValue) {
    const std::string check = "123456789";
    // The length leaves out the string's terminating zero, which would change the checksum.
    EXPECT_EQ(dideve::patcher::calculate_crc32({reinterpret_cast<const uint8_t*>(check.data()), check.size()}),
              0xCBF43926u);
    EXPECT_EQ(dideve::patcher::calculate_crc32({}), 0u);
}
