/*
 * These tests check how a microcode is recognised from its text and data segments, and whether the
 * built-in segment tables agree with a list of measured values. The fixture fills two areas of
 * fake console memory with repeatable pseudo-random bytes, and each of its tests hashes prefixes
 * of them into small tables of its own. Detection then has to find a variant listed under a
 * matching entry of both tables, and returns a record whose functions and switches follow that
 * variant, or null with a message. The messages go to stderr or stdout, so a capture must start
 * before the call and be fetched after it. The last test uses no fixture and searches the real
 * tables by size, digest and name.
 */
#include "renderer_harness.hpp"

#include <lantern/gbi/lantern_gbi_database.hpp>
#include <lantern/gbi/lantern_gbi_manager.hpp>
#include <lantern/gbi/lantern_gbi_rdp.hpp>

#include <gtest/gtest.h>
#include <xxhash.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace Lantern;
using lantern_test::RendererHarness;

namespace {

constexpr uint32_t textAddress = 0x10000;
constexpr uint32_t dataAddress = 0x20000;
// Stands for a digest that no prefix of the test images has, so an entry carrying it is tried and
// rejected.
constexpr uint64_t wrongHash = 0x0123456789ABCDEFull;

// The test framework builds a new fixture for each test, manager included, so a record that is
// shared between two detections can only come from calls within the same test.
class DetectionTest : public ::testing::Test {
protected:
    // Segment images without repeats, so no two prefixes share a digest.
    void SetUp() override {
        // A xorshift generator with a fixed seed gives the same bytes on every call, which lets a
        // test call SetUp again to restore the images. The seed must not be zero: shifts and xors
        // of zero stay zero, and the images would be constant.
        uint32_t random = 2463534242u;
        for (uint32_t i = 0; i < 0x800; i++) {
            random ^= random << 13;
            random ^= random >> 17;
            random ^= random << 5;
            h.writeByte(textAddress + i, uint8_t(random));
            // The data image takes the next higher byte of the same number, so the two images
            // differ although one generator fills both.
            h.writeByte(dataAddress + i, uint8_t(random >> 8));
        }
    }

    // The digest of a segment's first bytes as they lie in console memory.
    uint64_t digest(uint32_t address, uint32_t size) { return XXH3_64bits(h.ram.rdram() + address, size); }

    // The text address stays fixed while the data address can be moved, so a test can present
    // another data segment, and with it another variant, next to the same text.
    GBI* detect(const std::vector<GBISegment>& texts, const std::vector<GBISegment>& datas,
                uint32_t data = dataAddress) {
        return manager.getGBIForUCode(h.ram.rdram(), RendererHarness::ramSize, textAddress, data, texts, datas);
    }

    RendererHarness h;
    GBIManager manager;
    // The four switches are positional: the second is read back as noN and the fourth as hVariant
    // in the first test, and the last field is pointLighting. The tables hold pointers to these
    // members, so a variant counts as shared when both segments list the same object, not an equal
    // copy.
    GBIInfo other = {"other", GBIUCode::F3DEX, {1, 0, 0, 0}, false};
    GBIInfo hVariant = {"H", GBIUCode::F3DEX2, {0, 0, 0, 1}, false};
    GBIInfo plain = {"plain", GBIUCode::F3DEX2, {0, 1, 0, 0}, true};
    GBIInfo unsupported = {"unsupported", GBIUCode::Unsupported, {0, 0, 0, 0}, false};
};

} // namespace

TEST_F(DetectionTest, PicksTheVariantSharedByBothSegments) {
    // Both text segments match their prefix of the image; the larger, later
    // one wins, and its bytes are hashed on from where the smaller stopped.
    const std::vector<GBISegment> texts = {{0x80, digest(textAddress, 0x80), {&other}},
                                           {0x100, digest(textAddress, 0x100), {&hVariant, &plain}}};
    // The 0x40 entry has a wrong digest, so the search must go on past a mismatch to reach 0x80.
    // At dataAddress the 0x80 entry matches and names hVariant, the only variant that the 0x100
    // text entry lists as well. With the data address 0x400 higher it is the 0xC0 entry that
    // matches, and the shared variant becomes plain.
    const std::vector<GBISegment> datas = {{0x40, wrongHash, {&other}},
                                           {0x80, digest(dataAddress, 0x80), {&hVariant}},
                                           {0xC0, digest(dataAddress + 0x400, 0xC0), {&plain}}};
    GBI* gbi = detect(texts, datas);
    ASSERT_NE(gbi, nullptr);
    EXPECT_EQ(gbi->ucode, GBIUCode::F3DEX2);
    EXPECT_EQ(gbi->flags.hVariant, 1);
    EXPECT_FALSE(gbi->pointLighting);
    EXPECT_EQ(gbi->functions[0xF6], &GBI_RDP::fillRect);

    // Another variant of the family shares the record and rewrites its
    // switches.
    GBI* again = detect(texts, datas, dataAddress + 0x400);
    // The same pointer comes back, so the checks below read the new switches through the pointer
    // of the first call. A caller that keeps a record across a detection sees it change.
    EXPECT_EQ(again, gbi);
    EXPECT_EQ(gbi->flags.hVariant, 0);
    EXPECT_EQ(gbi->flags.noN, 1);
    EXPECT_TRUE(gbi->pointLighting);
}

// Each segment is recognised by itself, text as hVariant and data as plain. Belonging to the same
// family, F3DEX2, is not enough: without a common variant the result is null, with a message
// different from the one for an unknown digest.
TEST_F(DetectionTest, SegmentsWithoutACommonVariantMatchNothing) {
    const std::vector<GBISegment> texts = {{0x100, digest(textAddress, 0x100), {&hVariant}}};
    const std::vector<GBISegment> datas = {{0x80, digest(dataAddress, 0x80), {&plain}}};
    testing::internal::CaptureStderr();
    EXPECT_EQ(detect(texts, datas), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to find a GBI that is shared between the text and data segment. Is the GBI database configured "
              "incorrectly?\n");
}

TEST_F(DetectionTest, AnUnsupportedMicrocodeRunsTheRDPCommandsAlone) {
    const std::vector<GBISegment> texts = {{0x100, digest(textAddress, 0x100), {&unsupported}}};
    const std::vector<GBISegment> datas = {{0x80, digest(dataAddress, 0x80), {&unsupported}}};
    GBI* gbi = detect(texts, datas);
    ASSERT_NE(gbi, nullptr);
    EXPECT_EQ(gbi->ucode, GBIUCode::Unsupported);
    EXPECT_EQ(gbi->functions[0xF6], &GBI_RDP::fillRect);
    // Opcode 0x36 is 0xF6 without its two top bits. Only the record for raw RDP commands, fetched
    // below, fills that slot; in a display list the command is found under 0xF6 alone.
    EXPECT_EQ(gbi->functions[0x36], nullptr);
    EXPECT_EQ(detect(texts, datas), gbi);

    GBI* raw = manager.getGBIForRDP();
    EXPECT_EQ(raw->ucode, GBIUCode::RDP);
    EXPECT_EQ(raw->functions[0x36], &GBI_RDP::fillRect);
    EXPECT_EQ(manager.getGBIForRDP(), raw);
}

TEST_F(DetectionTest, UnknownMicrocodesPrintWhatTheirDataTells) {
    // The data digest matches but the text digest does not. One recognised segment is not enough,
    // so the search fails and goes on to describe the data.
    const std::vector<GBISegment> texts = {{0x100, wrongHash, {&hVariant}}};
    const std::vector<GBISegment> datas = {{0x80, digest(dataAddress, 0x80), {&hVariant}}};
    const std::string unmatched =
        "Unable to find a matching GBI in the current database. This game is not supported in HLE.\n";

    // Without the letters "RSP" in its data nothing more is printed.
    testing::internal::CaptureStderr();
    EXPECT_EQ(detect(texts, datas), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), unmatched);

    struct Case {
        const char* name;
        std::string expected;
    };
    // The name decides how much is printed: the F3DEX2 name brings a text size and a data size,
    // the S2DEX2 name a text size only, and the F3DEX name neither, although the same size fields
    // are written for all three.
    const Case cases[] = {
        {"RSP Gfx ucode F3DEX2.fifo 2.08 Yoshitaka", "Detected name in data: RSP Gfx ucode F3DEX2.fifo 2.08 Yoshitaka\n"
                                                     "Detected text size is 0x1390\nEstimated data size is 0x420\n"},
        {"RSP Gfx ucode S2DEX2.fifo 2.05", "Detected name in data: RSP Gfx ucode S2DEX2.fifo 2.05\n"
                                           "Detected text size is 0x1C23\n"},
        {"RSP Gfx ucode F3DEX 1.23", "Detected name in data: RSP Gfx ucode F3DEX 1.23\n"},
    };
    for (const Case& c : cases) {
        // Everything written from here on lies at 0x100 or higher, outside the 0x80 bytes that the
        // data entry hashes, so the data segment still matches in every case.
        const uint32_t name = dataAddress + 0x100;
        for (size_t i = 0; c.name[i] != 0; i++) {
            h.writeByte(name + uint32_t(i), uint8_t(c.name[i]));
        }
        // The newline ends the name. Random bytes follow it, and the expected text holds nothing
        // beyond the name.
        h.writeByte(name + uint32_t(std::strlen(c.name)), '\n');
        // The printed text size is the word plus the half word plus one. For F3DEX2 that is 0x1200
        // + 0x18F + 1 = 0x1390, and for S2DEX2, from the pair at 0x31C and 0x320, 0x1A00 + 0x222 +
        // 1 = 0x1C23. The half word at 0x380 is printed unchanged as the data size, 0x420.
        h.writeWord(dataAddress + 0x410, 0x1200);
        h.writeHalf(dataAddress + 0x414, 0x18F);
        h.writeHalf(dataAddress + 0x380, 0x420);
        h.writeWord(dataAddress + 0x31C, 0x1A00);
        h.writeHalf(dataAddress + 0x320, 0x222);
        testing::internal::CaptureStderr();
        EXPECT_EQ(detect(texts, datas), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), unmatched + c.expected) << c.name;
        // Puts the random bytes back, so no name or size of this case is left for the next one.
        // The digest in datas stays valid because the bytes are the same as before.
        SetUp();
    }
}

TEST_F(DetectionTest, UnmeasuredSegmentsPrintTheirDigest) {
    // An entry marked as unmeasured matches nothing. It makes detection print the digest of that
    // many bytes to stdout, in a form that can be pasted into a table, and the result is still
    // null.
    const std::vector<GBISegment> texts = {{0x40, GBISegmentHashUnmeasured, {&hVariant}}};
    const std::vector<GBISegment> datas = {{0x80, digest(dataAddress, 0x80), {&hVariant}}};
    char expected[64];
    std::snprintf(expected, sizeof(expected), "HASH: 0x%016llXULL SIZE: 0x40\n",
                  static_cast<unsigned long long>(digest(textAddress, 0x40)));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(detect(texts, datas), nullptr);
    // Fetching the text also ends the capture. The failure message itself is not compared here.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
}

TEST_F(DetectionTest, SegmentsPastTheEndOfConsoleMemoryNeverMatch) {
    // The 0x40 entry ends exactly at the end of memory and must still match, while the 0x80 entry
    // would run 0x40 bytes past it. Starting 8 bytes later, the 0x40 entry no longer fits either,
    // and nothing is left to match.
    const uint32_t lastBytes = RendererHarness::ramSize - 0x40;
    const std::vector<GBISegment> texts = {{0x40, XXH3_64bits(h.ram.rdram() + lastBytes, 0x40), {&hVariant}},
                                           {0x80, wrongHash, {&hVariant}}};
    const std::vector<GBISegment> datas = {{0x80, digest(dataAddress, 0x80), {&hVariant}}};
    EXPECT_NE(manager.getGBIForUCode(h.ram.rdram(), RendererHarness::ramSize, lastBytes, dataAddress, texts, datas),
              nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(manager.getGBIForUCode(h.ram.rdram(), RendererHarness::ramSize, lastBytes + 8, dataAddress, texts, datas),
              nullptr);
    EXPECT_EQ(manager.getGBIForUCode(h.ram.rdram(), RendererHarness::ramSize, 0xFFFFF8, 0xFFFFF8, texts, datas),
              nullptr);
    testing::internal::GetCapturedStderr();
}

namespace {

// The variants whose segments were measured, as the table lists them: name
// text, family, switches (LX, NoN, Rej, H, PL), text and data segments.
struct MeasuredRow {
    const char* name;
    GBIUCode ucode;
    // Words separated by single spaces, or "-" for none. They are not derived from the name:
    // "F3DZEX2.NoN.fifo 2.06H" lists only NoN, so its hVariant is expected to be off.
    const char* switches;
    uint32_t textSize;
    uint64_t textHash;
    uint32_t dataSize;
    uint64_t dataHash;
};

// A digest need not be unique to a row. "F3DEX2.fifo 2.05.Rej" and "F3DEX2.fifo 2.06.Rej" have the
// same text size and digest and differ only in their data, which is why both segments are needed
// to tell them apart. Rows marked Unsupported must be in the tables too.
const MeasuredRow measuredRows[] = {
    {"F3DEX2.fifo 2.03", GBIUCode::F3DEX2, "-", 0x1370, 0xB15C4DE0C3534F47ull, 0x420, 0x3BF767E62B44ABC6ull},
    {"F3DLX2.fifo 2.03.Rej", GBIUCode::F3DEX2, "LX Rej", 0x1188, 0x4AEEB7B9E57E2D2Eull, 0x410, 0xE967951D7760E73Cull},
    {"F3DFLX2.fifo 2.03F.ReJ", GBIUCode::Unsupported, "LX Rej", 0x1188, 0x2E8975DFB266FFA1ull, 0x3B0,
     0x33FF4026CF6458F5ull},
    {"F3DEX2.fifo 2.04", GBIUCode::F3DEX2, "-", 0x1390, 0xF2931E7E69049A7Aull, 0x420, 0xB2C65790C7A8D338ull},
    {"F3DEX2.fifo 2.04H", GBIUCode::F3DEX2, "H", 0x1390, 0x15C2462591E78D2Bull, 0x420, 0x4484B6D3398C3B6Cull},
    {"F3DEX2.fifo 2.05", GBIUCode::F3DEX2, "-", 0x1390, 0xBA192DFA28437D3Dull, 0x420, 0xF71B0A57D680F2B3ull},
    {"F3DEX2.fifo 2.05.Rej", GBIUCode::F3DEX2, "Rej", 0x1188, 0x462D273E7C98CAC7ull, 0x410, 0x9AB5B5144A3BD300ull},
    {"F3DEX2.fifo 2.06.Rej", GBIUCode::F3DEX2, "Rej", 0x1188, 0x462D273E7C98CAC7ull, 0x410, 0xD3135F48A08C1982ull},
    {"F3DLX2.fifo 2.05.Rej", GBIUCode::F3DEX2, "LX Rej", 0x1188, 0x87A4C67F1885E875ull, 0x410, 0x7BF113F398B8301Cull},
    {"F3DLX2.fifo 2.06.Rej", GBIUCode::F3DEX2, "LX Rej", 0x1188, 0x87A4C67F1885E875ull, 0x410, 0x47BA278DD7DB79EBull},
    {"F3DAM2.fifo 2.05", GBIUCode::Unsupported, "-", 0x1188, 0x6F800A00CF591778ull, 0x430, 0xD7D5F81345FC5310ull},
    {"F3DEX2.fifo 2.06", GBIUCode::F3DEX2, "-", 0x1390, 0x0B8FE363267ADCB4ull, 0x420, 0xD4619CEDD1213E15ull},
    {"F3DEX2.fifo 2.07", GBIUCode::F3DEX2, "-", 0x1390, 0x8C1C9814E75E1B4Bull, 0x420, 0xF8649121FAB40A06ull},
    {"F3DEX2.fifo 2.08", GBIUCode::F3DEX2, "-", 0x1390, 0xCF55FAE288BFE48Dull, 0x420, 0x3D4CAB9C82AD3772ull},
    {"F3DEX2.fifo 2.08.Rej", GBIUCode::F3DEX2, "Rej", 0x1188, 0xB9FBB8E71F72B596ull, 0x410, 0x14F9D11C0F58AFB5ull},
    {"F3DLX2.fifo 2.08.Rej", GBIUCode::F3DEX2, "LX Rej", 0x1188, 0x5235C026EC14B4FBull, 0x410, 0x25A00931C3C2A573ull},
    {"F3DEX2.fifo 2.08 (Cruis'n Exotica)", GBIUCode::Unsupported, "-", 0x1378, 0xC2AE06B691610132ull, 0x420,
     0xD381B0139965EE5Cull},
    {"F3DEX2.fifo 2.08 (POSLIGHT)", GBIUCode::F3DEX2, "PL", 0x1630, 0x4588323F6F7E7720ull, 0x420,
     0xB411ADC06FAA9D83ull},
    {"F3DEX2.xbus 2.05", GBIUCode::F3DEX2, "-", 0x13A0, 0xD734CFD78F6CCD45ull, 0x420, 0x58BA836DE5C3B968ull},
    {"F3DEX2.xbus 2.07", GBIUCode::F3DEX2, "-", 0x13A0, 0x0A4F40D3A58CB674ull, 0x420, 0x1D0B2B02F7C09D84ull},
    {"F3DLX2.xbus 2.07.Rej", GBIUCode::F3DEX2, "LX Rej", 0x1198, 0x3B23DFF75831391Cull, 0x410, 0xCE0DAA8259433956ull},
    {"F3DEX2.xbus 2.08", GBIUCode::F3DEX2, "-", 0x13A0, 0xA7B96A2FC8C94E60ull, 0x420, 0x5FB335C8CDF86F48ull},
    {"F3DLX2.xbus 2.08.Rej", GBIUCode::F3DEX2, "LX Rej", 0x1198, 0xD5E0AABE069BA75Cull, 0x410, 0x2869DC3116DEA560ull},
    {"F3DEX2.NoN.fifo 2.03", GBIUCode::F3DEX2, "NoN", 0x1370, 0xCFCF197526613F82ull, 0x420, 0x38FF0FE9D7CFBD34ull},
    {"F3DEX2.NoN.fifo 2.04", GBIUCode::F3DEX2, "NoN", 0x1390, 0xDF624201BC21895Eull, 0x420, 0x2E3B70A49807BF89ull},
    {"F3DEX2.NoN.fifo 2.05", GBIUCode::F3DEX2, "NoN", 0x1390, 0x0856C0CA45B9ABC4ull, 0x420, 0xE57A61CA7770A4EAull},
    {"F3DEX2.NoN.fifo 2.05 (Acclaim)", GBIUCode::Unsupported, "NoN", 0x1390, 0x07287E3B3682EFBBull, 0x420,
     0xD62BDC3A200CBB35ull},
    {"F3DEX2.NoN.fifo 2.06", GBIUCode::F3DEX2, "NoN", 0x1390, 0x150739719E00ADD0ull, 0x420, 0xD415349186DC365Cull},
    {"F3DEX2.NoN.fifo 2.07", GBIUCode::F3DEX2, "NoN", 0x1390, 0xA4686FA3C97AD3CCull, 0x420, 0x806BEAF49F944E89ull},
    {"F3DEX2.NoN.fifo 2.08", GBIUCode::F3DEX2, "NoN", 0x1390, 0x4C12DAE0534D7135ull, 0x420, 0x3BE3FAD9073FEB78ull},
    {"F3DEX2.NoN.fifo 2.08H", GBIUCode::F3DEX2, "NoN H", 0x1390, 0x35D374BE816BC7DAull, 0x420, 0xE762274AB4B747CDull},
    {"F3DEX2.NoN.xbus 2.06", GBIUCode::F3DEX2, "NoN", 0x13A0, 0xBA58701614D1A902ull, 0x420, 0x3E29DC0570E8B835ull},
    {"F3DEX2.NoN.xbus 2.08", GBIUCode::F3DEX2, "NoN", 0x13A0, 0x9BF34794D785E01Bull, 0x420, 0x8309F513B20C9040ull},
    {"F3DZEX2.NoN.fifo 2.06H", GBIUCode::F3DZEX2, "NoN", 0x1390, 0x1A24186AD41D2568ull, 0x420, 0xE3E5C20BC750105Eull},
    {"F3DZEX2.NoN.fifo 2.08I", GBIUCode::F3DZEX2, "NoN PL", 0x1630, 0xF5EE0949F308CFE3ull, 0x420,
     0x002D7FA254ABD8E7ull},
    {"F3DZEX2.NoN.fifo 2.08J", GBIUCode::F3DZEX2, "NoN PL", 0x1630, 0x7502444D3DDBD4BFull, 0x420,
     0x6069A2803CB39E66ull},
    {"L3DEX2.fifo 2.05", GBIUCode::L3DEX2, "-", 0x1190, 0xA2F9906594260FD4ull, 0x3F0, 0x58F659DEBA493C69ull},
    {"L3DEX2.fifo 2.05 (Acclaim)", GBIUCode::Unsupported, "-", 0x1190, 0x019210E4F59B27C1ull, 0x3F0,
     0x772E4F4BD7F82DEFull},
    {"L3DEX2.fifo 2.08", GBIUCode::L3DEX2, "-", 0x1190, 0x60B6BA671EE6F1F6ull, 0x3F0, 0xE261C98A63863DB4ull},
};

// Spaces around both strings make only whole words match, including the first and the last: "LX
// Rej" becomes " LX Rej ", in which " Rej " is found. The "-" of a row without switches matches no
// switch name.
bool hasSwitch(const char* switches, const char* name) {
    std::string padded = std::string(" ") + switches + " ";
    return padded.find(std::string(" ") + name + " ") != std::string::npos;
}

// Size and digest must both agree before the names of a segment are compared. A matching segment
// that lacks the name does not end the search, since a later one could still list it. The table's
// own pointer is returned, so the caller can compare identity, and null means not found.
const GBIInfo* findVariant(const std::vector<GBISegment>& segments, uint32_t size, uint64_t hash, const char* name) {
    for (const GBISegment& segment : segments) {
        if (segment.size != size || segment.hash != hash) {
            continue;
        }
        for (const GBIInfo* info : segment.gbis) {
            if (std::string(info->name) == name) {
                return info;
            }
        }
    }
    return nullptr;
}

} // namespace

TEST(MicrocodeTable, EveryMeasuredRowIsInTheSegmentTables) {
    const GBIManager manager;
    EXPECT_TRUE(textAndDataSegmentsSorted);
    // Ascending order matters to detection, which hashes on from where a smaller prefix stopped
    // and lets the later match win.
    EXPECT_TRUE(std::is_sorted(textSegments.begin(), textSegments.end()));
    EXPECT_TRUE(std::is_sorted(dataSegments.begin(), dataSegments.end()));
    for (const MeasuredRow& row : measuredRows) {
        SCOPED_TRACE(row.name);
        const GBIInfo* text = findVariant(textSegments, row.textSize, row.textHash, row.name);
        const GBIInfo* data = findVariant(dataSegments, row.dataSize, row.dataHash, row.name);
        // A missing text entry ends the whole test here, before the pointer is used, and the trace
        // names the row. A missing data entry shows up in the next check, which also requires both
        // tables to point at one and the same variant.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text, data);
        EXPECT_EQ(text->ucode, row.ucode);
        EXPECT_EQ(text->flags.lxVariant, hasSwitch(row.switches, "LX"));
        EXPECT_EQ(text->flags.noN, hasSwitch(row.switches, "NoN"));
        EXPECT_EQ(text->flags.rejVariant, hasSwitch(row.switches, "Rej"));
        EXPECT_EQ(text->flags.hVariant, hasSwitch(row.switches, "H"));
        EXPECT_EQ(text->pointLighting, hasSwitch(row.switches, "PL"));
    }
    // Variants listed without measured segments are still known by name.
    EXPECT_STREQ(F3D_GOLDEN.name, "SW Version: 2.0G, 09-30-96 (GE007)");
    EXPECT_EQ(S2DEX2_XBUS_2_08.ucode, GBIUCode::S2DEX2);
    EXPECT_EQ(F3DLX_NON_1_23.flags.lxVariant, 1);
    EXPECT_EQ(F3DLX_NON_1_23.flags.noN, 1);
}
