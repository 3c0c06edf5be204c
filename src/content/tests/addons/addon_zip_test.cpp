// Zip archives picked as add-ons: a good one installs what it holds, a
// hostile or broken one installs nothing, writes nothing outside the
// temporary folder, and the temporary folder is gone either way.
#include "addon_fixture.hpp"

#include <velmor_test/zip_writer.hpp>

#include <gtest/gtest.h>

#include <zip.h>

namespace fs = std::filesystem;
using addon_test::AddonTest;
using quarn::addons::Report;
using velmor_test::text_bytes;
using velmor_test::ZipEntry;
using Files = std::vector<std::string>;

namespace {

// pick_file writes text, so the archive's bytes travel in a string; zero bytes are kept, as the
// string is built from a range.
std::string text_of(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string zip_of(const std::vector<ZipEntry>& entries) { return text_of(velmor_test::make_zip(entries)); }

// A good entry, then a link entry as a Unix zip tool stores one.
std::string zip_with_link() {
    // libzip needs an error object to report to while no archive is open yet.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    // zip_close gives up the archive's hold on the source. This extra reference keeps the buffer
    // alive so that the finished bytes can be read from it.
    zip_source_keep(out);
    zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    static const char good[] = "image";
    // The size less one leaves out the closing zero. libzip reads the data only in zip_close, and
    // the last 0 tells it not to free the array, so the array has to live that long; it is static.
    zip_file_add(archive, "a.wms", zip_source_buffer(archive, good, sizeof good - 1, 0), 0);
    static const char target[] = "../../etc";
    const zip_int64_t index =
        zip_file_add(archive, "b.wms", zip_source_buffer(archive, target, sizeof target - 1, 0), 0);
    // Unix tools keep the file mode in the upper 16 bits of the external attributes. Octal 0120777
    // is a symbolic link with all permissions, and the entry's data is then the link's target.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
    // The archive is written into the buffer here, so reading it has to wait until after this
    // call.
    zip_close(archive);
    zip_source_open(out);
    // The position at the end is the archive's size; the string is made that long before the
    // source is wound back and read.
    zip_source_seek(out, 0, SEEK_END);
    std::string bytes(static_cast<size_t>(zip_source_tell(out)), '\0');
    zip_source_seek(out, 0, SEEK_SET);
    zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    // Releases the reference taken by zip_source_keep.
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

// Entries f0.wms up to f(count-1).wms with one byte each, so that only their number can matter.
std::string many_entries(int count) {
    std::vector<ZipEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({"art/files/f" + std::to_string(i) + ".wms", text_bytes("x")});
    return zip_of(entries);
}

// One stored entry whose data no longer matches its checksum.
std::string bad_checksum() {
    std::vector<uint8_t> bytes = velmor_test::make_forged_zip("a.wms", text_bytes("helmet art"), 10, false);
    // A local header is 30 bytes and the name "a.wms" another 5, so this is the first byte of the
    // data. Flipping one bit keeps the sizes right and leaves only the checksum wrong.
    bytes[30 + 5] ^= 0x20;
    return text_of(bytes);
}

std::string truncated() {
    const std::string whole = zip_of({{"a.wms", text_bytes(std::string(4096, 'w'))}, {"b.wms", text_bytes("b")}});
    // A zip's directory of entries stands at its end, so the first half has lost it.
    return whole.substr(0, whole.size() / 2);
}

TEST_F(AddonTest, AGoodZipInstallsWhatItHoldsAndLeavesNoTemporaryFolder) {
    // Holds a roster pack, a team folder with its own folder entry, the __MACOSX copies a Mac
    // adds, which must leave no line, and a loose image.
    const std::string bytes = zip_of({{"MyLeague/pack.json", text_bytes("{}")},
                                      {"den/", {}},
                                      {"den/classic/set.json", text_bytes("{}")},
                                      {"den/classic/a.wms", text_bytes("uniform")},
                                      {"__MACOSX/den/._a.wms", text_bytes("fork")},
                                      {"HELMET.WMS", text_bytes("helmet")}});
    const Report report = quarn::addons::install_picks({pick_file("good.ZIP", bytes)});
    // Byte order again: "H" before "M" before the lower-case "d". The archive's upper-case .ZIP is
    // accepted too.
    EXPECT_EQ(report.added, (Files{"art HELMET.WMS", "roster pack MyLeague", "DEN uniform set classic"}));
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(content_test::read_text(app() / "uniforms" / "DEN" / "classic" / "a.wms"), "uniform");
    EXPECT_TRUE(fs::exists(app() / "packs" / "MyLeague" / "pack.json"));
    EXPECT_TRUE(scratch_empty());
}

// A roster pack zipped without a folder of its own is named after the
// archive, not after the temporary folder.
TEST_F(AddonTest, ARosterPackAtTheTopOfAZipIsNamedAfterTheZip) {
    const Report report =
        quarn::addons::install_picks({pick_file("Legends.zip", zip_of({{"pack.json", text_bytes("{}")}}))});
    EXPECT_EQ(report.added, Files{"roster pack Legends"});
    EXPECT_TRUE(fs::exists(app() / "packs" / "Legends" / "pack.json"));
}

// The bytes come from a function, so an archive is built only when its test runs, not while the
// table is set up at program start.
struct HostileZip {
    const char* name;
    std::function<std::string()> bytes;
};

class HostileZips : public AddonTest, public testing::WithParamInterface<HostileZip> {};

// One bad entry refuses the archive as a whole: no line for the good entries, one skipped line,
// and no file in the app, temporary or picks folders beyond the archive itself.
TEST_P(HostileZips, AreRefusedWhole) {
    const fs::path zip = pick_file("X.zip", GetParam().bytes());
    const Report report = quarn::addons::install_picks({zip});
    EXPECT_TRUE(report.added.empty());
    EXPECT_EQ(report.skipped, Files{"X.zip: the zip can't be read"});
    EXPECT_TRUE(app_files().empty());
    EXPECT_TRUE(scratch_empty());
    EXPECT_FALSE(fs::exists(root() / "evil"));
    EXPECT_EQ(content_test::tree(picks()).size(), 1u) << "nothing written beside the archive";
}

// Several archives put a good a.wms before the bad entry, so an installer that worked entry by
// entry would be caught with that file already installed.
const HostileZip hostile_zips[] = {
    {"climbs_out",
     [] {
         return zip_of({{"a.wms", text_bytes("a")}, {"../evil", text_bytes("x")}});
     }},
    {"climbs_out_deeper",
     [] {
         return zip_of({{"art/../../../evil", text_bytes("x")}});
     }},
    {"drive_letter",
     [] {
         return zip_of({{"a.wms", text_bytes("a")}, {"C:\\x", text_bytes("x")}});
     }},
    {"absolute",
     [] {
         return zip_of({{"a.wms", text_bytes("a")}, {"/etc/x", text_bytes("x")}});
     }},
    {"empty_component",
     [] {
         return zip_of({{"art//x.wms", text_bytes("x")}});
     }},
    {"link", zip_with_link},
    {"ten_thousand_entries", [] { return many_entries(10000); }},
    {"bomb", [] { return text_of(velmor_test::make_forged_zero_zip("a.wms", uint64_t{1} << 30, 1024)); }},
    {"bad_checksum", bad_checksum},
    {"truncated", truncated},
    {"not_a_zip", [] { return std::string("PK but nothing more"); }},
};

// The names go into the test names, so they may hold only letters, digits and underscores, and no
// two may be the same.
INSTANTIATE_TEST_SUITE_P(Zips, HostileZips, testing::ValuesIn(hostile_zips),
                         [](const testing::TestParamInfo<HostileZip>& info) { return info.param.name; });

// The counterpart to ten_thousand_entries: the limit on entries lies between 8,000 and 10,000.
// They all lie under art, so the report has one line for the folder.
TEST_F(AddonTest, EightThousandEntriesAreAccepted) {
    const Report report = quarn::addons::install_picks({pick_file("many.zip", many_entries(8000))});
    EXPECT_EQ(report.added, Files{"art folder"});
    EXPECT_EQ(content_test::tree(app() / "art" / "files").size(), 8000u);
}

} // namespace
