// Texture packs as zip archives: what is indexed, how entries decode, and
// that damaged archives can neither read outside the file nor crash.
#include "temp_directory.hpp"
#include "zip_builder.hpp"

#include <lantern/filesystem/lantern_filesystem_zip.hpp>

#include <gtest/gtest.h>
#include <zip.h>
#include <zstd.h>

#include <set>
#include <string>
#include <vector>

using namespace Lantern;
using lantern_test::TempDirectory;
using lantern_test::ZipBuilder;
using lantern_test::ZipEntry;

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The shift changes the XOR value every 32 bytes, so the data does not simply repeat after 256
// bytes: byte 0 is 0, but byte 256 is 8. A block copied from the wrong offset therefore shows up
// in a comparison.
std::vector<uint8_t> pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; i++) {
        bytes[i] = uint8_t((i * 7) ^ (i >> 5));
    }
    return bytes;
}

// Being a set, this cannot tell whether a name was yielded twice.
std::set<std::string> names(const FileSystem& fileSystem) {
    std::set<std::string> result;
    for (FileSystem::Iterator it = fileSystem.begin(); !(it == fileSystem.end()); ++it) {
        result.insert(*it);
    }
    return result;
}

class ZipFileSystemTest : public ::testing::Test {
protected:
    // Building the string from a range keeps zero bytes, which archives are full of. The returned
    // path lets a test write and open an archive in one expression.
    std::filesystem::path write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::filesystem::path path = directory / name;
        lantern_test::writeFile(path, std::string(bytes.begin(), bytes.end()));
        return path;
    }

    // A failed load is recorded as a test failure but does not stop the test; the caller then
    // compares whatever the vector holds.
    std::vector<uint8_t> load(const FileSystem& fileSystem, const std::string& name) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(fileSystem.load(name, bytes)) << name;
        return bytes;
    }

    TempDirectory directory;
};

} // namespace

TEST_F(ZipFileSystemTest, ArchivesWrittenByLibzipAreIndexedUnderTheBasePath) {
    const std::filesystem::path path = directory / "pack.ltz";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    const std::vector<uint8_t> image = pattern(5000);
    const auto add = [&](const char* name, const std::vector<uint8_t>& data, int32_t method) {
        // The final 0 leaves ownership with the test. libzip reads the buffer only when the
        // archive is closed, so image and small must stay alive and unchanged until zip_close.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, zip_uint64_t(index), method, 9);
    };
    const std::vector<uint8_t> small = bytesOf("other");
    add("pack/tex/a.png", image, ZIP_CM_DEFLATE);
    // The backslash in this name must come out as a forward slash in the index.
    add("pack/tex\\c.png", small, ZIP_CM_STORE);
    add("other/b.png", small, ZIP_CM_STORE);
    zip_dir_add(archive, "pack/sub", ZIP_FL_ENC_UTF_8);
    // Closing is what writes the file to disk, so it has to succeed before the archive can be
    // opened for reading.
    ASSERT_EQ(zip_close(archive), 0);

    const auto pack = FileSystemZip::create(path, "pack");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(names(*pack), (std::set<std::string>{"tex/a.png", "tex/c.png"}));
    // With a base path, names are relative to it: the full name no longer resolves, and
    // other/b.png is left out altogether.
    EXPECT_FALSE(pack->exists("pack/tex/a.png"));
    EXPECT_EQ(pack->getSize("tex/a.png"), image.size());
    EXPECT_EQ(load(*pack, "tex/a.png"), image);
    EXPECT_EQ(load(*pack, "tex/c.png"), small);
    EXPECT_EQ(pack->makeCanonical("tex/a.png"), "tex/a.png");

    // An empty base path keeps the full names. The folder entry pack/sub is still not listed, as
    // only files are.
    const auto whole = FileSystemZip::create(path, "");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(names(*whole), (std::set<std::string>{"pack/tex/a.png", "pack/tex/c.png", "other/b.png"}));
}

TEST_F(ZipFileSystemTest, StoredDeflateAndZstdEntriesDecode) {
    const std::vector<uint8_t> image = pattern(3000);
    std::vector<uint8_t> zstd(ZSTD_compressBound(image.size()));
    // The buffer starts at the worst-case size that zstd asks for and is then cut to the bytes
    // written, because the entry's compressed size comes from this vector.
    zstd.resize(ZSTD_compress(zstd.data(), zstd.size(), image.data(), image.size(), 3));
    const std::vector<ZipEntry> entries = {
        lantern_test::storedEntry("stored", image),
        lantern_test::deflatedEntry("deflate", image),
        {"zstd", zstd, 93, uint32_t(image.size())},
        // Methods other than these three are left out.
        {"bzip2", image, 12, uint32_t(image.size())},
        // A later entry of the same name replaces the earlier one.
        lantern_test::storedEntry("stored", bytesOf("later")),
    };
    // The same five entries are indexed with and without zip64 records and must give the same
    // three names and contents both times.
    for (const bool zip64 : {false, true}) {
        const auto archive = FileSystemZip::create(write("codecs.zip", ZipBuilder::build(entries, zip64)), "");
        ASSERT_NE(archive, nullptr) << "zip64 " << zip64;
        EXPECT_EQ(names(*archive), (std::set<std::string>{"stored", "deflate", "zstd"}));
        EXPECT_EQ(load(*archive, "deflate"), image);
        EXPECT_EQ(load(*archive, "zstd"), image);
        EXPECT_EQ(load(*archive, "stored"), bytesOf("later"));
    }
}

TEST_F(ZipFileSystemTest, LoadsWriteExactlyTheEntry) {
    const auto archive =
        FileSystemZip::create(write("one.zip", ZipBuilder::build({lantern_test::deflatedEntry("e", pattern(64))})), "");
    ASSERT_NE(archive, nullptr);
    std::vector<uint8_t> destination(80, 0xEE);
    // One byte short of the 64 needed: the load is refused before anything is written, rather than
    // filling what fits.
    EXPECT_FALSE(archive->load("e", destination.data(), 63));
    EXPECT_EQ(destination, std::vector<uint8_t>(80, 0xEE));
    // With 80 bytes available the load succeeds and stops at the entry's end, so byte 64 still
    // holds the filler.
    EXPECT_TRUE(archive->load("e", destination.data(), destination.size()));
    EXPECT_TRUE(std::equal(destination.begin(), destination.begin() + 64, pattern(64).begin()));
    EXPECT_EQ(destination[64], 0xEE);
    EXPECT_FALSE(archive->load("missing", destination.data(), destination.size()));
    EXPECT_EQ(archive->getSize("missing"), 0u);
}

TEST_F(ZipFileSystemTest, DamagedEntriesAreLeftOutAndTheRestLoads) {
    const std::vector<uint8_t> data = pattern(100);
    ZipEntry badSignature = lantern_test::storedEntry("bad-signature", data);
    // Each damaged entry starts out valid and has one field spoiled, so its absence from the index
    // can be put down to that field.
    badSignature.localSignature = 0x12345678;
    ZipEntry nameRunsOff = lantern_test::storedEntry("name-runs-off", data);
    // Claims a name of 65520 bytes, far longer than this whole archive, so the data position
    // worked out from it would lie beyond the file.
    nameRunsOff.localNameBytes = 0xFFF0;
    ZipEntry unequalSizes = lantern_test::storedEntry("unequal-sizes", data);
    // Stored data is not compressed, so both sizes must agree; here 100 bytes claim to unpack to
    // 1000.
    unequalSizes.uncompressedSize = 1000;
    ZipEntry tooLarge = lantern_test::deflatedEntry("too-large", data);
    // Promises 3.75 GiB from a tiny stream. The entry is dropped while indexing, before a caller
    // could allocate a buffer from its size.
    tooLarge.uncompressedSize = 0xF0000000u;
    ZipEntry directoryEntry = lantern_test::storedEntry("folder", {});
    // The name has no trailing slash, so this attribute bit, the DOS directory flag, is the only
    // mark of a folder.
    directoryEntry.externalAttributes = 0x10;
    const std::vector<ZipEntry> entries = {
        lantern_test::storedEntry("good", data), badSignature, nameRunsOff, unequalSizes, tooLarge, directoryEntry};

    testing::internal::CaptureStderr();
    const auto archive = FileSystemZip::create(write("damaged.zip", ZipBuilder::build(entries)), "");
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(names(*archive), (std::set<std::string>{"good"}));
    EXPECT_EQ(load(*archive, "good"), data);
    // Every damaged entry must be named in the messages. The folder is not checked here, since
    // leaving it out is no damage.
    for (const char* name : {"bad-signature", "name-runs-off", "unequal-sizes", "too-large"}) {
        EXPECT_NE(messages.find(name), std::string::npos) << name;
    }

    // A deflate stream that does not decode to the promised size fails.
    ZipEntry truncated = lantern_test::deflatedEntry("truncated", pattern(4000));
    // Half of the stream is cut away while the promised size stays 4000. The headers remain
    // consistent, so the archive opens and the fault appears only on loading.
    truncated.data.resize(truncated.data.size() / 2);
    const auto broken = FileSystemZip::create(write("broken.zip", ZipBuilder::build({truncated})), "");
    ASSERT_NE(broken, nullptr);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(broken->load("truncated", bytes));
}

TEST_F(ZipFileSystemTest, FilesThatAreNoArchiveAreNotOpened) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(FileSystemZip::create(directory / "missing.zip", ""), nullptr);
    // A file of no bytes can be opened but not mapped, because mmap rejects a length of zero; this
    // is a different failure from the missing file above.
    EXPECT_EQ(FileSystemZip::create(write("empty.zip", {}), ""), nullptr);
    EXPECT_EQ(FileSystemZip::create(write("text.zip", bytesOf("not an archive at all")), ""), nullptr);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("open for "), std::string::npos);
    EXPECT_NE(messages.find("mmap failed with error"), std::string::npos);

    // A central directory that promises more entries than it holds.
    std::vector<uint8_t> archive = ZipBuilder::build({lantern_test::storedEntry("a", pattern(10))});
    // The end record fills the last 22 bytes when no archive comment follows, so 12 bytes from the
    // end is its offset 10, the low byte of the total entry count. It goes from 1 to 5, and the
    // whole archive is refused.
    archive[archive.size() - 12] = 5;
    EXPECT_EQ(FileSystemZip::create(write("short.zip", archive), ""), nullptr);
}

TEST_F(ZipFileSystemTest, NamesStayInsideThePack) {
    const std::vector<uint8_t> data = pattern(16);
    // The second name shrinks to pack/tex/b.png and stays. The third and fourth begin with pack/
    // but climb out of it, to other/c.png and d.png, so comparing the prefix alone would let them
    // in.
    const std::vector<ZipEntry> entries = {
        lantern_test::storedEntry("pack/tex/a.png", data),      lantern_test::storedEntry("pack/./tex//b.png", data),
        lantern_test::storedEntry("pack/../other/c.png", data), lantern_test::storedEntry("pack/tex/../../d.png", data),
        lantern_test::storedEntry("other/e.png", data),
    };
    testing::internal::CaptureStderr();
    const auto pack = FileSystemZip::create(write("climb.ltz", ZipBuilder::build(entries)), "pack");
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(names(*pack), (std::set<std::string>{"tex/a.png", "tex/b.png"}));
    EXPECT_NE(messages.find("../other/c.png"), std::string::npos);

    // An empty canonical name means the path was refused or not found. Dots are resolved on the
    // text alone, so tex/x/.. works although no folder x exists, while ../pack/tex/a.png is
    // refused even though it would lead back into the pack.
    const struct {
        const char* path;
        const char* canonical;
    } cases[] = {
        {"tex/a.png", "tex/a.png"},  {"./tex/x/../a.png", "tex/a.png"},
        {"tex\\b.png", "tex/b.png"}, {"../other/c.png", ""},
        {"../pack/tex/a.png", ""},   {"/tex/a.png", ""},
        {"tex/missing.png", ""},     {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pack->makeCanonical(c.path), c.canonical) << c.path;
    }
}
