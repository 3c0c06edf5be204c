// The mod registry and opening mods: the scan of the mods folder, zip and
// folder mods, mods held in memory, every opening failure with its
// parameter, duplicates and mods for other games, content detection,
// thumbnails, stored configuration, the registration calls and the details
// for user interfaces.
#include "mod_test_files.hpp"

#include <dideve/mods/mod_context.hpp>
#include <dideve/mods/mod_manifest.hpp>

#include <map>
#include <sys/stat.h>

namespace {

using dideve::mods::ModContext;
using dideve::mods::ModOpenError;
using mod_test::DataFolder;
using mod_test::manifest_json;
using velmor_test::text_bytes;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so opened mods and registrations do not
// carry over. The context is declared after the data folder and is therefore destroyed first,
// while the folder object still exists.
class ModRegistry : public testing::Test {
protected:
    // The game has to be known before anything is opened, because a mod whose game is not
    // registered is refused with WrongGame.
    ModRegistry() { context.register_game(mod_test::game_id); }

    // Opens one path without a scan, so that a test can see the parameter of a single failure. The
    // calls below leave requires_manifest at true, which makes an absent mod.json an error.
    ModOpenError open(const fs::path& path, std::string& param, bool requires_manifest = true) {
        return context.open_mod_from_path(path, param, {}, requires_manifest);
    }

    DataFolder data;
    ModContext context;
};

TEST_F(ModRegistry, TheScanOpensZipAndFolderModsAndSkipsOtherFiles) {
    // The two mods differ in container and in content: a zip file with patch.bps and a folder with
    // mod_syms.bin. The text file added next is neither kind of mod.
    data.add_zip_mod("zipped.dvm", {{"mod.json", text_bytes(manifest_json("zipped"))}, {"patch.bps", {1}}});
    data.add_folder_mod("loose", manifest_json("loose"), {{"mod_syms.bin", {0}}});
    mod_test::write_text(data.mods() / "notes.txt", "not a mod");
    // The scan reports its progress on standard output. GoogleTest allows one capture at a time,
    // so each one has to be ended with GetCapturedStdout before the next can start.
    testing::internal::CaptureStdout();
    const auto errors = context.scan_mod_folder(data.mods());
    const std::string printed = testing::internal::GetCapturedStdout();
    // A file that is no mod is mentioned in the output but does not count as a failure.
    EXPECT_TRUE(errors.empty());
    EXPECT_NE(printed.find("Skipping non-mod notes.txt\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Opening mod zipped\n"), std::string::npos) << printed;
    ASSERT_EQ(context.num_opened_mods(), 2u);
    // The lookup takes the name as it is in the folder, so a zip mod needs its extension. An
    // unknown name gives an empty id.
    EXPECT_EQ(context.get_mod_id_from_filename("zipped.dvm"), "zipped");
    EXPECT_EQ(context.get_mod_id_from_filename("loose"), "loose");
    EXPECT_EQ(context.get_mod_id_from_filename("other.dvm"), "");
    // In the other direction the id gives the full path, not just the file name, and an empty path
    // when it is unknown.
    EXPECT_EQ(context.get_mod_filename("zipped"), data.mods() / "zipped.dvm");
    EXPECT_EQ(context.get_mod_filename("absent"), fs::path());

    // Content is recognised by its marker file; a mod running code is said
    // to carry native code.
    const auto zipped = context.get_details_for_mod("zipped");
    const auto loose = context.get_details_for_mod("loose");
    // Asserted because both results are dereferenced below, which is not allowed when they are
    // empty.
    ASSERT_TRUE(zipped && loose);
    EXPECT_FALSE(zipped->carries_native_code);
    EXPECT_TRUE(loose->carries_native_code);
    EXPECT_FALSE(loose->enabled_by_default) << "code is never enabled without the user's choice";
    EXPECT_EQ(zipped->display_name, "Mod zipped");
    EXPECT_EQ(zipped->authors, std::vector<std::string>{"Tester"});

    // A second scan numbers the same mods the same way and enables nothing
    // until the mods list is read.
    std::vector<std::string> first_order = {context.get_mod_id(0), context.get_mod_id(1)};
    // Called between the two scans, so the last check of this test also covers a mod that was
    // asked to be enabled before the rescan.
    context.enable_mod("zipped", true, false);
    testing::internal::CaptureStdout();
    context.scan_mod_folder(data.mods());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<std::string>{context.get_mod_id(0), context.get_mod_id(1)}), first_order);
    EXPECT_FALSE(context.is_mod_enabled("zipped"));
}

// A mod of about 100 KB whose manifest inflates to 100 MiB of "[" (too large
// to be read at all), one of the largest manifest size in "[" (refused once
// the parse is past the nesting any settings file has), and manifests padded
// past any manifest's size: the scan runs at every start, so each may fail
// only its own mod.
TEST_F(ModRegistry, HostileManifestsFailOnlyTheirOwnMod) {
    // 100u << 20 is 104,857,600 bytes, but a run of one character compresses to very little. The
    // size assertion below makes sure that the file on disk is under 1 MiB, so what is tested is
    // the inflated size and not the size of the archive.
    data.add_zip_mod("brackets.dvm", {{"mod.json", std::vector<uint8_t>(100u << 20, '[')}});
    // Exactly the largest size allowed, so this manifest is read and reaches the parser. That is
    // why it fails as unparsable while the oversized ones count as missing; one more byte would
    // test the size limit again.
    data.add_zip_mod("deep.dvm", {{"mod.json", std::vector<uint8_t>(dideve::mods::max_manifest_size, '[')}});
    // Spaces after the closing brace are valid JSON, so only the added 2 MiB can be the reason for
    // refusing this manifest. The folder mod on the next line shows that the limit also holds for
    // a manifest that is not in a zip.
    data.add_zip_mod("padded.dvm", {{"mod.json", text_bytes(manifest_json("padded") + std::string(2u << 20, ' '))}});
    data.add_folder_mod("loose_padded", manifest_json("loose_padded") + std::string(2u << 20, ' '));
    data.add_zip_mod("fine.dvm", {{"mod.json", text_bytes(manifest_json("fine"))}});
    ASSERT_LT(fs::file_size(data.mods() / "brackets.dvm"), 1u << 20);
    testing::internal::CaptureStdout();
    const auto errors = context.scan_mod_folder(data.mods());
    testing::internal::GetCapturedStdout();
    // The order of the errors follows the folder listing, which the system decides. Keyed by file
    // name they compare the same in any order, and comparing the whole map also catches a failure
    // that is not expected, such as one for fine.dvm.
    std::map<std::string, ModOpenError> by_file;
    for (const auto& failure : errors)
        by_file[failure.mod_path.filename().string()] = failure.error;
    EXPECT_EQ(by_file, (std::map<std::string, ModOpenError>{{"brackets.dvm", ModOpenError::ManifestMissing},
                                                            {"deep.dvm", ModOpenError::ManifestUnparsable},
                                                            {"loose_padded", ModOpenError::ManifestMissing},
                                                            {"padded.dvm", ModOpenError::ManifestMissing}}));
    ASSERT_EQ(context.num_opened_mods(), 1u);
    EXPECT_EQ(context.get_mod_id(0), "fine");
}

TEST_F(ModRegistry, OpeningFailuresGiveTheirErrorAndParameter) {
    const fs::path folder = data.path() / "cases";
    fs::create_directories(folder);
    const fs::path fifo = folder / "pipe.dvm";
    // A plain open of a FIFO for reading waits until something opens it for writing, and nothing
    // here does. The test would hang if the kind of file were looked at only after such an open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    mod_test::write_text(folder / "text.dvm", "plain text, not an archive");
    fs::create_directories(folder / "empty");
    velmor_test::write_zip_file(folder / "no_manifest.dvm", {{"readme.txt", text_bytes("hi")}});
    // Only the whole stored name counts, letter case included.
    velmor_test::write_zip_file(folder / "case.dvm", {{"MOD.JSON", text_bytes(manifest_json("a"))},
                                                      {"inner/mod.json", text_bytes(manifest_json("b"))}});
    // Three ways for a stored name to leave the mod: a step to the parent, a drive letter and a
    // leading slash. Each makes the whole archive invalid; if the entry were merely skipped, the
    // result would be ManifestMissing.
    velmor_test::write_zip_file(folder / "escape.dvm", {{"../mod.json", text_bytes(manifest_json("c"))}});
    velmor_test::write_zip_file(folder / "drive.dvm", {{"C:/mod.json", text_bytes(manifest_json("c"))}});
    velmor_test::write_zip_file(folder / "absolute.dvm", {{"/etc/mod.json", text_bytes(manifest_json("c"))}});
    // Both forged archives below carry this same valid manifest, so only the size they declare can
    // make them fail.
    const std::vector<uint8_t> manifest = text_bytes(manifest_json("sized"));
    // Declares more than any entry may inflate to: refused before reading.
    const std::vector<uint8_t> huge = velmor_test::make_forged_zip("mod.json", manifest, 0x20000000, true);
    // 0x20000000 declares 512 MiB. The temporary stream is destroyed at the end of the statement,
    // which flushes and closes the file before it is opened as a mod.
    std::ofstream(folder / "huge.dvm", std::ios::binary)
        .write(reinterpret_cast<const char*>(huge.data()), static_cast<std::streamsize>(huge.size()));
    // Inflates to more than it declares: the entry cannot be read.
    const std::vector<uint8_t> lying = velmor_test::make_forged_zip("mod.json", manifest, 10, true);
    // This one declares 10 bytes, a harmless size, so the archive itself opens. The mismatch shows
    // only when the entry is read, and an unreadable manifest counts as missing, hence a different
    // error from huge.dvm.
    std::ofstream(folder / "lying.dvm", std::ios::binary)
        .write(reinterpret_cast<const char*>(lying.data()), static_cast<std::streamsize>(lying.size()));
    velmor_test::write_zip_file(folder / "bad_json.dvm", {{"mod.json", text_bytes("{")}});
    velmor_test::write_zip_file(folder / "other_game.dvm",
                                {{"mod.json", text_bytes(manifest_json("stranger", "", "othergame"))}});

    struct Case {
        const char* name;
        ModOpenError error;
        std::string param;
    };
    const Case cases[] = {
        {"missing.dvm", ModOpenError::DoesNotExist, ""},
        {"pipe.dvm", ModOpenError::NotAFileOrFolder, ""},
        {"text.dvm", ModOpenError::InvalidZip, ""},
        {"empty", ModOpenError::ManifestMissing, ""},
        {"no_manifest.dvm", ModOpenError::ManifestMissing, ""},
        {"case.dvm", ModOpenError::ManifestMissing, ""},
        {"escape.dvm", ModOpenError::InvalidZip, ""},
        {"drive.dvm", ModOpenError::InvalidZip, ""},
        {"absolute.dvm", ModOpenError::InvalidZip, ""},
        {"huge.dvm", ModOpenError::InvalidZip, ""},
        {"lying.dvm", ModOpenError::ManifestMissing, ""},
        {"bad_json.dvm", ModOpenError::ManifestUnparsable, ""},
        {"other_game.dvm", ModOpenError::WrongGame, "othergame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with text on purpose: the rows that expect an empty parameter then prove that the
        // call clears it and does not just leave it alone.
        std::string param = "left over";
        EXPECT_EQ(open(folder / c.name, param), c.error);
        EXPECT_EQ(param, c.param);
    }
    // None of the failures may leave a half-opened mod in the list.
    EXPECT_EQ(context.num_opened_mods(), 0u);

    // The mod for another game keeps its id taken for the rest of the scan.
    data.add_folder_mod("second", manifest_json("stranger"));
    std::string param;
    // The folder mod is made for the registered game and would open by itself. It is refused only
    // because other_game.dvm was tried in the loop above, so this step has to come after it.
    EXPECT_EQ(open(data.mods() / "second", param), ModOpenError::DuplicateMod);
    EXPECT_EQ(param, "stranger");
}

TEST_F(ModRegistry, DuplicatesAndModsHeldInMemory) {
    data.add_folder_mod("first", manifest_json("same"));
    data.add_folder_mod("second", manifest_json("same"));
    // Three archives held in memory: one whose id clashes with the folders, one that is valid, and
    // one without a manifest. The vectors live until the end of the test and so outlast the scan
    // that opens them.
    const std::vector<uint8_t> embedded = velmor_test::make_zip({{"mod.json", text_bytes(manifest_json("same"))}});
    const std::vector<uint8_t> kept = velmor_test::make_zip({{"mod.json", text_bytes(manifest_json("kept"))}});
    const std::vector<uint8_t> bare = velmor_test::make_zip({{"readme.txt", text_bytes("no manifest")}});
    context.register_embedded_mod("same", embedded);
    context.register_embedded_mod("kept", kept);
    // If this call replaced the first registration, "kept" would fail for want of a manifest, and
    // there would be three errors instead of two.
    context.register_embedded_mod("kept", bare); // the first registration stays
    context.register_embedded_mod("bare", bare);
    testing::internal::CaptureStdout();
    const auto errors = context.scan_mod_folder(data.mods());
    testing::internal::GetCapturedStdout();

    // One of the two folders wins (the listing order is the system's); the
    // embedded mod of that id is not opened again and reports nothing.
    ASSERT_EQ(errors.size(), 2u);
    // The errors are searched by kind or path, not by position, and each iterator is asserted
    // against end() before it is dereferenced.
    const auto duplicate =
        std::find_if(errors.begin(), errors.end(), [](const auto& e) { return e.error == ModOpenError::DuplicateMod; });
    ASSERT_NE(duplicate, errors.end());
    EXPECT_EQ(duplicate->error_param, "same");
    // An embedded mod has no file, so the failure carries its registered id in mod_path.
    const auto bare_error =
        std::find_if(errors.begin(), errors.end(), [](const auto& e) { return e.mod_path == "bare"; });
    ASSERT_NE(bare_error, errors.end());
    EXPECT_EQ(bare_error->error, ModOpenError::ManifestMissing);
    // One of the two folders and "kept" are open. The embedded mod comes after those from the
    // folder, which puts it at position 1.
    ASSERT_EQ(context.num_opened_mods(), 2u);
    EXPECT_EQ(context.get_mod_id(1), "kept");
    EXPECT_EQ(context.get_mod_path(1), fs::path()) << "a mod held in memory has no path";
}

TEST_F(ModRegistry, AContainerWithoutManifestNamesTheModAfterItsFile) {
    // The second game is needed only for the last check, that a mod which names no game is listed
    // for one other than the fixture's.
    context.register_game("second_game");
    // The returned number is what ties the content type to the container on the next line. With
    // false as its last argument, that container accepts a pack without mod.json.
    const auto texture_content = context.register_content_type({"textures.bin", true, {}, {}, {}});
    ASSERT_TRUE(context.register_container_type("ltz", {texture_content}, false));
    // mod_syms.bin marks native code in an ordinary mod, as the first scan test shows. It is
    // packed here so that the native code check below has something to pass over.
    data.add_zip_mod("pack.ltz", {{"textures.bin", {1, 2}}, {"mod_syms.bin", {0}}});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(context.scan_mod_folder(data.mods()).empty());
    testing::internal::GetCapturedStdout();
    const auto details = context.get_details_for_mod("pack");
    ASSERT_TRUE(details);
    // Without a manifest the name is the file name less its extension, the author is "Unknown" and
    // the version 0.0.0.
    EXPECT_EQ(details->display_name, "pack");
    EXPECT_EQ(details->authors, std::vector<std::string>{"Unknown"});
    EXPECT_EQ(details->version.to_string(), "0.0.0");
    EXPECT_TRUE(details->runtime_toggleable);
    EXPECT_FALSE(details->carries_native_code) << "only the container's own content types are looked for";
    EXPECT_EQ(context.get_all_mod_details("second_game").size(), 1u) << "a manifest-less mod is for every game";
}

TEST_F(ModRegistry, RegistrationRefusalsAndGameIndices) {
    // A taken extension, one with a dot inside and an unknown content type are each refused. The
    // refusal leaves nothing behind: "new" fails with content type 2 and can still be registered
    // on the line after.
    EXPECT_FALSE(context.register_container_type("dvm", {}, true)) << "registered by the context";
    EXPECT_FALSE(context.register_container_type("a.b", {}, true));
    EXPECT_FALSE(context.register_container_type("new", {2}, true)) << "only two content types exist";
    EXPECT_TRUE(context.register_container_type("new", {0, 1}, true));
    // Content types are numbered in the order of registration and 0 and 1 exist already, so this
    // one becomes 2. Done earlier, it would make the refused number 2 above valid.
    EXPECT_EQ(context.register_content_type({"mod_syms.bin", false, {}, {}, {}}), 2u);

    // The fixture has registered this game already. Doing it again must not disturb the assignment
    // of mods to games, which the counts below check.
    context.register_game(mod_test::game_id);
    context.register_game("second_game");
    data.add_folder_mod("one", manifest_json("one"));
    data.add_folder_mod("two", manifest_json("two", "", "second_game"));
    testing::internal::CaptureStdout();
    context.scan_mod_folder(data.mods());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(context.get_all_mod_details(mod_test::game_id).size(), 1u);
    EXPECT_EQ(context.get_all_mod_details("second_game").at(0).mod_id, "two");
    // An unregistered game gives an empty list, while the empty name on the next line gives the
    // mods of both games, 1 + 1 = 2.
    EXPECT_TRUE(context.get_all_mod_details("unregistered").empty());
    EXPECT_EQ(context.get_all_mod_details("").size(), 2u);
}

TEST_F(ModRegistry, ThumbnailsAndStoredConfiguration) {
    // The default 3 differs from the 9 in the stored files, so the value read later tells which of
    // the two was used.
    const std::string schema =
        R"("config_schema": {"options": [{"id": "level", "name": "Level", "type": "Number", "default": 3}]})";
    // The contents tell the thumbnails apart: the result {1} means that thumb.dds is preferred
    // when both files are present.
    data.add_folder_mod("both", manifest_json("both"), {{"thumb.dds", {1}}, {"thumb.png", {2}}});
    data.add_folder_mod("png", manifest_json("png", schema), {{"thumb.png", {2, 2}}});
    data.add_folder_mod("bare", manifest_json("bare", schema));
    // Both files are written before the scan, so they are in place when the mods are opened. The
    // second lies where the configuration of "bare" belongs but names another mod inside.
    mod_test::write_text(data.mod_config("png"), R"({"mod_id": "png", "storage": {"level": 9}})");
    mod_test::write_text(data.mod_config("bare"), R"({"mod_id": "someone_else", "storage": {"level": 9}})");
    testing::internal::CaptureStdout();
    context.scan_mod_folder(data.mods());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(context.get_mod_thumbnail("both"), std::vector<char>{1});
    EXPECT_EQ(context.get_mod_thumbnail("png"), (std::vector<char>{2, 2}));
    EXPECT_TRUE(context.get_mod_thumbnail("bare").empty());
    EXPECT_TRUE(context.get_mod_thumbnail("absent").empty());
    EXPECT_EQ(context.get_mod_config_value("png", "level"), dideve::config::ConfigValueVariant(9.0));
    EXPECT_EQ(context.get_mod_config_value("bare", "level"), dideve::config::ConfigValueVariant(3.0))
        << "a stored file of another mod is ignored";
    // Valid positions run from 0 to num_opened_mods() - 1, so this is the first one past the end.
    // It gives a default-constructed value and must not read outside the list.
    EXPECT_EQ(context.get_mod_config_value(context.num_opened_mods(), "level"), dideve::config::ConfigValueVariant());
    // An unknown id is no error for these calls: the schema is empty, the configuration pointer is
    // null and there are no details. Callers have to test the pointer before they use it.
    EXPECT_TRUE(context.get_mod_config_schema("absent").options.empty());
    EXPECT_EQ(context.get_mod_config("absent"), nullptr);
    EXPECT_FALSE(context.get_details_for_mod("absent"));
}

TEST_F(ModRegistry, DeprecationRecords) {
    using dideve::mods::DeprecationStatus;
    // A mod without a record is not deprecated, and its version has UINT32_MAX as the major number
    // to tell it from a real one.
    EXPECT_FALSE(context.is_mod_deprecated("old", {1, 0, 0, ""}));
    const dideve::Version none = context.get_mod_deprecation_version("old");
    EXPECT_EQ(none.major, UINT32_MAX);
    EXPECT_EQ(none.suffix, "");
    // The recorded version is the last one affected. With 1.2.0, both 1.1.9 and 1.2.0 are
    // deprecated and 1.2.1 is not. The suffix does not count, so 1.2.0-fix is still treated as
    // 1.2.0.
    context.register_deprecated_mod("old", DeprecationStatus::KnownIssuesWithVersion, {1, 2, 0, ""});
    EXPECT_TRUE(context.is_mod_deprecated("old", {1, 2, 0, "-fix"}));
    EXPECT_TRUE(context.is_mod_deprecated("old", {1, 1, 9, ""}));
    EXPECT_FALSE(context.is_mod_deprecated("old", {1, 2, 1, ""}));
    // every_version covers any version asked for, here 99.0.0, for a mod that no later release
    // makes usable again.
    context.register_deprecated_mod("gone", DeprecationStatus::IntegratedIntoGame, dideve::mods::every_version);
    EXPECT_TRUE(context.is_mod_deprecated("gone", {99, 0, 0, ""}));
    EXPECT_EQ(context.get_mod_deprecation_status("gone"), DeprecationStatus::IntegratedIntoGame);
    // The status is decisive, not the version alone: with NotDeprecated even a record for every
    // version reports false.
    context.register_deprecated_mod("fine", DeprecationStatus::NotDeprecated, dideve::mods::every_version);
    EXPECT_FALSE(context.is_mod_deprecated("fine", {1, 0, 0, ""}));
}

} // namespace
