// Installing and removing the season pack: a good pack replaces the one
// installed; a hostile or broken one is refused with its reason and leaves
// the installed pack, its kept copy and the rosters as they were.
#include "support/content_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>

#include <velmor_test/zip_writer.hpp>

#include <gtest/gtest.h>

#include <zip.h>

#include <random>

namespace fs = std::filesystem;
using content_test::SeasonPakBuilder;
using content_test::tree;

namespace {

// Builds season packs in memory, good ones and ones with a single thing wrong, and checks what
// installing, removing and recognising them does. Most tests go through pak_install_bytes, which
// reports failure by returning false and filling in an error text. The refusal test first installs
// a good pack, takes snapshots of the pack and roster folders, and compares them after each bad
// pack. The helpers ahead of the fixture make the packs that need exact sizes, exact entry counts
// or a special entry type.
constexpr size_t mib = 1024 * 1024;

std::string noise(size_t size) {
    // The fixed seed gives the same bytes on every run. Random bytes hardly compress, so an entry
    // made of them stays large inside the zip.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

// A pack whose one extra entry is a symbolic link, as a Unix zip tool
// stores it.
std::string pak_with_link(const std::string& name) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over the source and releases it in zip_close. This extra reference keeps
    // the written bytes readable afterwards, and the zip_source_free at the end gives it back.
    zip_source_keep(out);
    zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
    // libzip doesn't copy these buffers and reads them only in zip_close, so the entries must live
    // in a named variable until then. The static target below is kept for the same reason.
    const std::vector<velmor_test::ZipEntry> entries = SeasonPakBuilder("2026.2").entries();
    for (const velmor_test::ZipEntry& entry : entries) {
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    }
    static const char target[] = "../../etc";
    zip_source_t* link = zip_source_buffer(archive, target, sizeof target - 1, 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), link, ZIP_FL_ENC_UTF_8);
    // The upper 16 bits of the attributes hold the Unix mode: 0120000 marks a symbolic link and
    // 0777 is its permissions. Without them the entry would be an ordinary file holding the
    // target's text.
    zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, 0120777u << 16);
    zip_close(archive);
    zip_source_open(out);
    // The size is found by seeking to the end, so the source must be rewound before it is read.
    zip_source_seek(out, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(out);
    zip_source_seek(out, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(size), '\0');
    zip_source_read(out, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(out);
    zip_source_free(out);
    zip_error_fini(&error);
    return bytes;
}

std::string many_entries(int count) {
    SeasonPakBuilder pak("2026.2");
    // Counting starts at 2 because the builder brings two entries of its own: for 8001 the loop
    // adds 7999 files.
    for (int i = 2; i < count; ++i)
        pak.file("art/f" + std::to_string(i), std::to_string(i));
    return pak.bytes();
}

// The bytes every entry but the one named unpacks to.
size_t others_size(const SeasonPakBuilder& pak, const std::string& name) {
    // Counts unpacked bytes, not the compressed size in the zip.
    size_t size = 0;
    for (const velmor_test::ZipEntry& entry : pak.entries())
        size += entry.name == name ? 0 : entry.bytes.size();
    return size;
}

// A pack that unpacks to exactly `total` bytes, or that many before its
// last byte, which lies in a file of its own.
std::string pak_totalling(size_t total, bool one_more) {
    const auto build = [one_more](size_t big) {
        SeasonPakBuilder pak("2026.3");
        pak.manifest("min_build", 942).file("art/big", std::string(big, 'z')).entry("packs/");
        if (one_more)
            pak.file("art/last", "!");
        return pak;
    };
    // The pack is built once with an empty art/big to measure everything else, which works because
    // the other entries keep their size when art/big grows. If they held 1000 bytes, art/big would
    // get total - 1000. With one_more the measured sum is 1001, less 1 gives the same art/big, and
    // the "!" then goes one byte over total.
    const size_t others = others_size(build(0), "art/big") - (one_more ? 1 : 0);
    return build(total - others).bytes();
}

class PakInstall : public content_test::ContentTest {
protected:
    void install_old() {
        std::string error;
        // ASSERT_TRUE leaves only this helper, not the test that called it.
        ASSERT_TRUE(
            quarn::pak_install_bytes(SeasonPakBuilder("2026.1").rosters("2026-09-01", "2026-w1").bytes(), "", error))
            << error;
    }
    static bool install(const std::string& bytes, std::string& error, const std::string& sha256 = "") {
        return quarn::pak_install_bytes(bytes, sha256, error);
    }
};

TEST_F(PakInstall, AGoodPackGoesInWithItsCopyAndRosters) {
    const std::string bytes = SeasonPakBuilder("2026.1")
                                  .file("LICENSE-CONTENT.txt", "free")
                                  .file("probowl/a/b/c.wms", "art")
                                  .rosters("2026-09-01", "2026-w1")
                                  .bytes();
    testing::internal::CaptureStderr();
    std::string error;
    ASSERT_TRUE(install(bytes, error, content_test::sha256_of(bytes))) << error;
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[season pak] installed season2026 2026.1 (" + std::to_string(bytes.size()) +
                       " bytes, SHA-256 " + content_test::sha256_of(bytes) + ")\n"),
              std::string::npos)
        << log;
    EXPECT_TRUE(quarn::season_pak_installed());
    EXPECT_EQ(content_test::read_text(paks() / "season2026" / "probowl" / "a" / "b" / "c.wms"), "art");
    // The kept copy is the zip itself, byte for byte, beside the unpacked folder.
    EXPECT_EQ(content_test::read_text(paks() / "season2026.qzpak"), bytes);
    EXPECT_EQ(content_test::read_text(rosters() / "players.json"), content_test::roster_players());
}

TEST_F(PakInstall, ANewPackReplacesTheOldAndLeavesNoScratchFolders) {
    install_old();
    const std::string bytes = SeasonPakBuilder("2026.2").bytes();
    std::string error;
    ASSERT_TRUE(install(bytes, error)) << error;
    EXPECT_EQ(quarn::season_pak_version(), "2026.2");
    EXPECT_EQ(content_test::read_text(paks() / "season2026.qzpak"), bytes);
    // Scratch folders have names that start with a dot, so none of those may remain once the swap
    // is done.
    for (const auto& entry : fs::directory_iterator(paks()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
    // Only the 2026.1 pack was given rosters, so a folder here would show that old and new were
    // mixed.
    EXPECT_FALSE(fs::exists(paks() / "season2026" / "rosters"));
}

TEST_F(PakInstall, HostilePacksAreRefusedAndChangeNothing) {
    install_old();
    // Taken after the old pack is in, so that a refused pack has something it could damage.
    const auto paks_before = tree(paks());
    const auto rosters_before = tree(rosters());
    std::string corrupt = SeasonPakBuilder("2026.2").file("art/noise.bin", noise(64 * 1024)).bytes();
    // The noise makes up nearly all of the zip, so its middle byte lies in the data of
    // art/noise.bin and not in a header. XOR with a value other than 0 is sure to change it.
    corrupt[corrupt.size() / 2] ^= 0x55;
    const auto outside = [](const std::string& name) { return SeasonPakBuilder("2026.2").file(name, "x").bytes(); };
    // The hash as sha256_of returns it; it also serves as the entry for the absent art/gone. Its
    // capitals version is the right hash for "x" too, yet is refused, so hashes in the file list
    // must match in case as well.
    const std::string upper = content_test::sha256_of("x");
    std::string upper_hash = upper;
    std::transform(upper_hash.begin(), upper_hash.end(), upper_hash.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The expected texts also pin down the order of the checks. The pack with id season2025 has an
    // unlisted file too, but the id is what gets reported, so it is checked before the file list.
    // "Packs/x" shows that folder names are case-sensitive, and art/link that a link is refused
    // even in an allowed folder.
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {outside("../x"), "it has a file outside the pak's folders (../x)"},
        {outside("/x"), "it has a file outside the pak's folders (/x)"},
        {outside("a\\b"), "it has a file outside the pak's folders (a\\b)"},
        {outside("C:x"), "it has a file outside the pak's folders (C:x)"},
        {outside("__MACOSX/x"), "it has a file outside the pak's folders (__MACOSX/x)"},
        {outside("Packs/x"), "it has a file outside the pak's folders (Packs/x)"},
        {outside("art/../../x"), "it has a file outside the pak's folders (art/../../x)"},
        {outside("art//x"), "it has a file outside the pak's folders (art//x)"},
        {outside("readme.txt"), "it has a file outside the pak's folders (readme.txt)"},
        {pak_with_link("art/link"), "it has a file outside the pak's folders (art/link)"},
        {SeasonPakBuilder("2026.2").entry("movies/").bytes(), "it has a folder outside the pak's (movies/)"},
        {content_test::as_text(velmor_test::make_zip({})), "it has 0 entries"},
        {many_entries(8001), "it has 8001 entries"},
        {content_test::as_text(
             velmor_test::make_forged_zip("art/big.bin", std::vector<uint8_t>(128 * mib + 1), 1000, true)),
         "it unpacks to more than 128 MB"},
        {pak_totalling(128 * mib, true), "it unpacks to more than 128 MB"},
        {corrupt, "the file art/noise.bin is damaged"},
        {SeasonPakBuilder("2026.2").unlisted("art/x", "x").listed("art/x", upper_hash).bytes(),
         "the file art/x isn't the one pak.json lists"},
        {SeasonPakBuilder("2026.2").unlisted("LICENSE-CONTENT.txt", "x").bytes(),
         "it has a file pak.json doesn't list (LICENSE-CONTENT.txt)"},
        {SeasonPakBuilder("2026.2").listed("art/gone", upper).bytes(), "the file art/gone is missing"},
        {SeasonPakBuilder("2026.2").manifest("min_build", 943).bytes(), "it needs a newer Velmor (build 943)"},
        {SeasonPakBuilder("2026.2").manifest("id", "season2025").unlisted("art/x", "x").bytes(),
         "it isn't the 2026 Season pak"},
        {SeasonPakBuilder("2026.2").manifest("files", "all").bytes(), "its pak.json has no file list"},
        {"not a zip at all", "it isn't a zip"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(install(c.bytes, error)) << c.error;
        EXPECT_EQ(error, c.error);
        // Comparing whole trees also catches scratch files left behind by a refusal.
        EXPECT_EQ(tree(paks()), paks_before) << c.error;
        EXPECT_EQ(tree(rosters()), rosters_before) << c.error;
    }
    EXPECT_EQ(quarn::season_pak_version(), "2026.1");
}

TEST_F(PakInstall, AWrongChecksumIsRefusedBeforeAnythingIsWritten) {
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(install(SeasonPakBuilder("2026.2").bytes(), error, std::string(64, 'a')));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "the download doesn't match the server's checksum");
    EXPECT_NE(log.find(", the catalog says " + std::string(64, 'a') + "\n"), std::string::npos) << log;
    // Nothing was installed before, so even the folder for packs must not have been created.
    EXPECT_FALSE(fs::exists(paks()));
}

TEST_F(PakInstall, AValueOfTheWrongTypeInTheManifestIsAnError) {
    std::string error;
    EXPECT_FALSE(install(SeasonPakBuilder("2026.2").manifest("min_build", "942").bytes(), error));
    // Only the presence of a message is checked, not its wording, which isn't fixed here.
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(quarn::season_pak_installed());
}

TEST_F(PakInstall, LimitsThemselvesAreAccepted) {
    std::string error;
    // The two packs sit exactly on the limits, 8000 entries and 134217728 bytes, where one more of
    // either is refused above. The second also has min_build equal to this build and a bare folder
    // entry. Their versions differ, so the last check shows that the second replaced the first.
    EXPECT_TRUE(install(many_entries(8000), error)) << error;
    EXPECT_TRUE(install(pak_totalling(128 * mib, false), error)) << error;
    EXPECT_EQ(quarn::season_pak_version(), "2026.3");
}

TEST_F(PakInstall, FilesAreCheckedBySizeBeforeTheyAreRead) {
    const fs::path big = root() / "big.qzpak";
    content_test::write_text(big, "");
    // One byte over 64 MiB, all zeros. Such a file isn't a zip either, so the message about size
    // shows that size is checked first.
    fs::resize_file(big, 64 * mib + 1);
    std::string error;
    EXPECT_FALSE(quarn::pak_install_file(big, "", error));
    EXPECT_EQ(error, "the file is too big for a season pak");
    EXPECT_FALSE(quarn::pak_install_file(root() / "missing.qzpak", "", error));
    EXPECT_EQ(error, "the file can't be read");
}

TEST_F(PakInstall, RemovalTakesThePackAndItsCopy) {
    std::string error;
    // Removing when there is nothing to remove counts as success.
    EXPECT_TRUE(quarn::pak_remove(error)) << "nothing installed";
    install_old();
    ASSERT_TRUE(quarn::pak_remove(error)) << error;
    EXPECT_FALSE(quarn::season_pak_installed());
    EXPECT_FALSE(fs::exists(paks() / "season2026"));
    EXPECT_FALSE(fs::exists(paks() / "season2026.qzpak"));
}

TEST_F(PakInstall, PackFilesAreKnownByExtensionOrByTheirManifest) {
    // The extension is enough, in any case, whatever the file holds. A .zip has to be opened: it
    // needs pak.json at its top level, again in any case, so art/pak.json doesn't count.
    content_test::write_text(root() / "A.QZPAK", "not even a zip");
    velmor_test::write_zip_file(root() / "with.zip", SeasonPakBuilder("2026.1").entries());
    velmor_test::write_zip_file(root() / "upper.zip", {{"PAK.JSON", velmor_test::text_bytes("{}")}});
    velmor_test::write_zip_file(root() / "without.zip", {{"art/pak.json", velmor_test::text_bytes("{}")}});
    EXPECT_TRUE(quarn::is_pak_file(root() / "A.QZPAK"));
    EXPECT_TRUE(quarn::is_pak_file(root() / "with.zip"));
    EXPECT_TRUE(quarn::is_pak_file(root() / "upper.zip"));
    EXPECT_FALSE(quarn::is_pak_file(root() / "without.zip"));
    EXPECT_FALSE(quarn::is_pak_file(root() / "pack.rar"));
}

} // namespace
