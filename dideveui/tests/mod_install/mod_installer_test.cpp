// The start, finish and cancel phases on real zip files: single mods,
// texture packs and packages, the files they leave in the mods folder, and
// hostile packages that must never write outside it.
#include "mod_install_support.hpp"

#include <dideveui/mod_installer.hpp>

#include <dideve/mods/mod_runtime.hpp>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

using namespace dideveui;
using namespace mod_install_test;

namespace {

// One installation flattened to plain strings, so that a table can spell out what it expects as a
// literal and compare a whole result with a single ==. installs_of builds these from a
// ModInstaller::Result. The target and the extra files are held relative to the mods folder, which
// keeps the temporary location of a test run out of the expectations.
struct ExpectedInstall {
    std::string id;
    std::string name;
    std::string version;
    std::string target;
    std::vector<std::string> extra_files;
};

// A part equal to UINT32_MAX is written as -1, so a version with all three parts unset reads
// "-1.-1.-1", as the texture pack inside a package expects. The suffix is appended as it stands
// and brings its own dash: 1, 2, 0 and "-beta" give "1.2.0-beta".
std::string version_words(const dideve::Version& version) {
    auto number = [](uint32_t value) { return value == UINT32_MAX ? std::string("-1") : std::to_string(value); };
    return number(version.major) + "." + number(version.minor) + "." + number(version.patch) + version.suffix;
}

// Keeps the order of the installations and of their extra files, so a comparison with the expected
// list also fails when the right files come in the wrong order.
std::vector<ExpectedInstall> installs_of(const ModInstaller::Result& result, const fs::path& mods) {
    std::vector<ExpectedInstall> installs;
    for (const ModInstaller::Installation& installation : result.installations) {
        // The target is the final name, not the temporary one: a mod that start has copied to
        // present/m.dvm.new appears here as "present/m.dvm".
        ExpectedInstall install{installation.mod_id,
                                installation.display_name,
                                version_words(installation.version),
                                fs::relative(installation.target_path, mods).generic_string(),
                                {}};
        for (const fs::path& extra : installation.extra_files)
            install.extra_files.push_back(fs::relative(extra, mods).generic_string());
        installs.push_back(install);
    }
    return installs;
}

// Stands in the same namespace as the struct so that std::vector's own == finds it through the
// argument's type when two lists are compared.
bool operator==(const ExpectedInstall& a, const ExpectedInstall& b) {
    return std::tie(a.id, a.name, a.version, a.target, a.extra_files) ==
           std::tie(b.id, b.name, b.version, b.target, b.extra_files);
}

// GoogleTest picks this up by its name and signature when a comparison fails. A mod with a library
// prints as "a/Mod a/1.0.0 -> a.dvm +a.so" instead of a dump of bytes.
void PrintTo(const ExpectedInstall& install, std::ostream* out) {
    *out << install.id << "/" << install.name << "/" << install.version << " -> " << install.target;
    for (const std::string& extra : install.extra_files)
        *out << " +" << extra;
}

// The four bytes are the signature of a ZIP end record. Growing the vector to 22 fills the
// remaining 18 bytes with zeros, so the record counts no entries and has no comment after it.
std::vector<uint8_t> empty_zip() {
    std::vector<uint8_t> bytes = {'P', 'K', 5, 6};
    bytes.resize(22);
    return bytes;
}

// GoogleTest builds a new fixture for each test, so the folders and the result start fresh there.
// Within one test the same result goes through several starts, and the exact comparisons of
// messages hold only if a start drops what the previous one left in it.
struct ModInstallerTest : ::testing::Test {
    InstallFolders folders;
    ModInstaller::Result result;

    void start(const std::vector<fs::path>& paths) { ModInstaller::start_mod_installation(paths, {}, result); }
    std::vector<ExpectedInstall> installs() const { return installs_of(result, folders.mods()); }
};

// Single files: how each is identified, and the one message of each kind
// of file that is refused.
TEST_F(ModInstallerTest, SingleFilesAreIdentifiedOrRefused) {
    // Registered before the loop because the last case hands in a mod with this id. every_version
    // makes the entry apply whatever version mod_bytes writes.
    dideve::mods::register_deprecated_mod("retired", dideve::mods::DeprecationStatus::KnownIssues,
                                          dideve::mods::every_version);
    struct Case {
        const char* label;
        std::string file;
        std::vector<uint8_t> bytes;
        std::vector<ExpectedInstall> installs;
        std::vector<std::string> messages;
    };
    const fs::path handed = folders.handed();
    // A pack without a manifest takes its id and name from the file name and gets version 0.0.0,
    // while a mod.json inside wins over both. Case matters for mod.json but not for Lantern.JSON.
    // A .dvm that opens as a ZIP but has no usable manifest is refused with its full path; the
    // other refusals give the file name alone. The ELF bytes are two literals because in one the E
    // would be read as part of the hex escape.
    std::vector<Case> cases = {
        {"mod",
         "alpha.dvm",
         mod_bytes("alpha", "1.2.0-beta"),
         {{"alpha", "Mod alpha", "1.2.0-beta", "alpha.dvm", {}}},
         {}},
        {"texture pack",
         "pack.ltz",
         texture_pack_bytes("Lantern.JSON"),
         {{"pack", "pack", "0.0.0", "pack.ltz", {}}},
         {}},
        {"texture pack with a manifest",
         "tex.ltz",
         mod_bytes("tex", "3.1.4"),
         {{"tex", "Mod tex", "3.1.4", "tex.ltz", {}}},
         {}},
        {"manifest name in capitals",
         "caps.dvm",
         velmor_test::make_zip({{"MOD.JSON", velmor_test::text_bytes("{}")}}),
         {},
         {(handed / "caps.dvm").string() + " is not a mod."}},
        {"lantern file in a mod",
         "lamp.dvm",
         texture_pack_bytes(),
         {},
         {(handed / "lamp.dvm").string() + " is not a mod."}},
        {"manifest that does not parse",
         "broken.dvm",
         velmor_test::make_zip({{"mod.json", velmor_test::text_bytes("{\"id\": ")}}),
         {},
         {(handed / "broken.dvm").string() + " is not a mod."}},
        {"extension in capitals", "upper.DVM", mod_bytes("upper"), {}, {"No mods found in upper.DVM."}},
        {"not a zip", "text.dvm", velmor_test::text_bytes("just text"), {}, {"text.dvm is not a valid zip or mod."}},
        {"library in capitals",
         "native.SO",
         velmor_test::text_bytes("\x7f"
                                 "ELF"),
         {},
         {"native.SO is not a valid zip or mod."}},
        {"deprecated",
         "retired.dvm",
         mod_bytes("retired"),
         {},
         {"Ignoring retired.dvm for installation. This mod is known to cause issues. Please uninstall it"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        start({folders.hand(c.file, c.bytes)});
        EXPECT_EQ(installs(), c.installs);
        EXPECT_EQ(result.messages, c.messages);
        // The suffix goes after the whole file name, extension included: alpha.dvm becomes
        // alpha.dvm.new, next to where the mod will finally stand.
        const fs::path temporary = folders.mods() / (c.file + ".new");
        if (c.installs.empty()) {
            EXPECT_FALSE(fs::exists(temporary));
        } else {
            EXPECT_EQ(read_bytes(temporary), c.bytes) << "the temporary is a copy of the file";
            // Nothing of that name is in the mods folder yet, since the loop cancels each start
            // and never finishes one.
            EXPECT_FALSE(result.installations[0].overwrites_existing);
        }
        // Cancelling in each round removes the temporary, so the next case starts from an empty
        // folder and the listing after the loop can demand that nothing is left.
        std::vector<std::string> ignored;
        ModInstaller::cancel_mod_installation(result, ignored);
    }
    EXPECT_EQ(listing(folders.mods()), std::vector<std::string>{}) << "cancel leaves no temporary";
}

TEST_F(ModInstallerTest, FolderAndLibraryAreRefusedWithoutOpeningTheBatch) {
    // A folder whose name ends like a mod: the extension alone must not get it accepted.
    fs::create_directories(folders.handed() / "folder.dvm");
    start({folders.handed() / "folder.dvm"});
    EXPECT_EQ(result.messages, std::vector<std::string>{"folder.dvm is not a valid zip or mod."});

    // The valid mod comes first on purpose. One library among the paths refuses the whole batch,
    // so even the mod ahead of it must leave neither an installation nor a temporary.
    start({folders.hand("good.dvm", mod_bytes("good")), folders.hand("native.so", velmor_test::text_bytes("lib"))});
    // One message stands for the batch; neither good.dvm nor native.so gets a line of its own.
    EXPECT_EQ(result.messages,
              std::vector<std::string>{"The provided mod(s) must be installed without extracting the ZIP file(s). "
                                       "Please install the mod ZIP file(s) directly."});
    EXPECT_TRUE(result.installations.empty());
    EXPECT_EQ(listing(folders.mods()), std::vector<std::string>{});
}

TEST_F(ModInstallerTest, MessagesFollowTheOrderOfThePaths) {
    // The accepted mod sits between two refused files. It adds no message, so the messages of the
    // first and third path must follow each other directly.
    start({folders.hand("one.txt", velmor_test::text_bytes("x")), folders.hand("fine.dvm", mod_bytes("fine")),
           folders.hand("empty.zip", velmor_test::make_zip({{"readme.txt", velmor_test::text_bytes("hi")}}))});
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(result.messages,
              (std::vector<std::string>{"one.txt is not a valid zip or mod.", "No mods found in empty.zip."}));
    EXPECT_EQ(installs(), (std::vector<ExpectedInstall>{{"fine", "Mod fine", "1.0.0", "fine.dvm", {}}}));
}

// A temporary that is already there, whether a stale file or a link to a
// file elsewhere, is never replaced or written through.
TEST_F(ModInstallerTest, ExistingTemporaryIsNeverReplaced) {
    // Exactly the name start would choose for alpha.dvm, so the copy meets a file that it did not
    // create.
    const fs::path stale = folders.mods() / "alpha.dvm.new";
    mod_test::write_text(stale, "stale");
    start({folders.hand("alpha.dvm", mod_bytes("alpha"))});
    EXPECT_EQ(result.messages, std::vector<std::string>{"Unable to install alpha.dvm to mod directory."});
    EXPECT_EQ(mod_test::read_text(stale), "stale");

    fs::remove(stale);
    // Opening this name for writing in the ordinary way would follow the link and change the file
    // it points to, so the content of victim.txt is checked as well as the message.
    fs::create_symlink(folders.outside() / "victim.txt", stale);
    start({folders.hand("alpha.dvm", mod_bytes("alpha"))});
    EXPECT_EQ(result.messages, std::vector<std::string>{"Unable to install alpha.dvm to mod directory."});
    EXPECT_EQ(mod_test::read_text(folders.outside() / "victim.txt"), "untouched");

    // fs::remove takes away the link itself, not its target. The start that follows succeeds with
    // the same mod, which shows that only the occupied name caused the two refusals.
    fs::remove(stale);
    start({folders.hand("alpha.dvm", mod_bytes("alpha"))});
    EXPECT_TRUE(result.messages.empty());
}

TEST_F(ModInstallerTest, PackagesGiveLibrariesToTheirFirstInstalledMod) {
    dideve::mods::register_deprecated_mod("gone", dideve::mods::DeprecationStatus::IntegratedIntoGame,
                                          dideve::mods::every_version);
    // Installing creates no folders. With this one in place present/m.dvm is accepted, while
    // absent/m.dvm ends in "Unable to write to mod directory."
    fs::create_directories(folders.mods() / "present");
    const auto lib = velmor_test::text_bytes("native code");
    struct Case {
        const char* label;
        std::vector<ZipEntry> entries;
        std::vector<ExpectedInstall> installs;
        std::vector<std::string> messages;
    };
    // Libraries go to the first mod that is really installed, not to the first one in the archive:
    // when a.dvm is no ZIP or gone.dvm is deprecated, b.so goes to b. A texture pack takes no
    // library, so tex.so gets no owner and is not kept. Other entries, such as the readme, are
    // passed over without a message. A pack inside a package has version -1.-1.-1, unlike the
    // 0.0.0 of one handed in directly.
    std::vector<Case> cases = {
        {"two mods and a library",
         {{"readme.txt", velmor_test::text_bytes("read me")},
          {"a.dvm", mod_bytes("a")},
          {"b.dvm", mod_bytes("b", "2.0.0")},
          {"a.so", lib}},
         {{"a", "Mod a", "1.0.0", "a.dvm", {"a.so"}}, {"b", "Mod b", "2.0.0", "b.dvm", {}}},
         {}},
        {"first mod not a zip",
         {{"a.dvm", velmor_test::text_bytes("nope")}, {"b.dvm", mod_bytes("b")}, {"b.so", lib}},
         {{"b", "Mod b", "1.0.0", "b.dvm", {"b.so"}}},
         {"Invalid mod (a.dvm) in pkg.zip."}},
        {"first mod deprecated",
         {{"gone.dvm", mod_bytes("gone")}, {"b.dvm", mod_bytes("b")}, {"b.so", lib}},
         {{"b", "Mod b", "1.0.0", "b.dvm", {"b.so"}}},
         {"Ignoring gone.dvm for installation. This mod has already been integrated into the game"}},
        {"texture pack and a library",
         {{"tex.ltz", texture_pack_bytes()}, {"tex.so", lib}},
         {{"tex", "tex", "-1.-1.-1", "tex.ltz", {}}},
         {}},
        {"only a library", {{"lonely.so", lib}}, {}, {"No mods found in pkg.zip."}},
        {"no entries", {}, {}, {"No mods found in pkg.zip."}},
        {"mod in a missing folder", {{"absent/m.dvm", mod_bytes("m")}}, {}, {"Unable to write to mod directory."}},
        {"mod in a present folder",
         {{"present/m.dvm", mod_bytes("m")}},
         {{"m", "Mod m", "1.0.0", "present/m.dvm", {}}},
         {}},
        {"mod without manifest",
         {{"bare.dvm", velmor_test::make_zip({{"x", {}}})}},
         {},
         {"Invalid mod (bare.dvm) in pkg.zip."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An archive without entries is its end record alone.
        std::vector<uint8_t> bytes = c.entries.empty() ? empty_zip() : velmor_test::make_zip(c.entries);
        start({folders.hand("pkg.zip", bytes)});
        EXPECT_EQ(installs(), c.installs);
        EXPECT_EQ(result.messages, c.messages);
        std::vector<std::string> temporaries;
        // The listing also holds the folder "present", so only names ending in .new are compared.
        // It reaches into subfolders, which is how present/m.dvm.new is found.
        for (const std::string& name : listing(folders.mods())) {
            if (name.ends_with(".new"))
                temporaries.push_back(name);
        }
        std::vector<std::string> expected;
        // Each mod and each library it owns has its own temporary. For the first case that gives
        // a.dvm.new, a.so.new and b.dvm.new.
        for (const ExpectedInstall& install : c.installs) {
            expected.push_back(install.target + ".new");
            for (const std::string& extra : install.extra_files)
                expected.push_back(extra + ".new");
        }
        // The expected names are gathered mod by mod, so they are sorted to match the order of the
        // listing.
        std::ranges::sort(expected);
        EXPECT_EQ(temporaries, expected) << "only the installed mods and their libraries leave temporaries";
        std::vector<std::string> ignored;
        ModInstaller::cancel_mod_installation(result, ignored);
    }
    // Cancel removes the temporary inside the folder but leaves the folder, which the installer
    // did not make.
    EXPECT_EQ(listing(folders.mods()), std::vector<std::string>{"present"});
}

// Packages are outside input. Whatever their entries are named or hold,
// nothing is written outside the mods folder, and each is refused with a
// message (an archive with a name that leads out of it is not opened at
// all; a name that is only dangerous elsewhere is skipped).
TEST_F(ModInstallerTest, HostilePackagesWriteNothingOutsideTheModsFolder) {
    // Seen by its path alone, linked/escape.dvm stays inside the mods folder; only the link takes
    // it out. The second link occupies the temporary name of trap.dvm and leads to a file whose
    // content is checked below.
    fs::create_symlink(folders.outside(), folders.mods() / "linked");
    fs::create_symlink(folders.outside() / "victim.txt", folders.mods() / "trap.dvm.new");
    const auto lib = velmor_test::text_bytes("native code");
    struct Case {
        const char* label;
        std::string entry;
        std::vector<uint8_t> package;
        std::vector<std::string> messages;
    };
    const std::string not_valid = "evil.zip is not a valid zip or mod.";
    const std::string no_mods = "No mods found in evil.zip.";
    // The entry holds a valid mod whatever its name is, so a refusal can come only from the name.
    // The second entry is an ordinary one that would be no reason to refuse the package.
    auto hostile = [&](const char* label, const std::string& entry, const std::string& message) {
        return Case{label, entry, velmor_test::make_zip({{entry, mod_bytes("e")}, {"readme.txt", lib}}), {message}};
    };
    // Joining a folder with an absolute path through fs::path's / drops the folder, so an entry
    // name used this way unchecked would land directly in the system's temporary folder.
    const std::string absolute = (fs::temp_directory_path() / "abs.dvm").string();
    // Names that climb out, are absolute or contain a colon or backslashes make the whole package
    // invalid. Device names and paths through a link are skipped, which leaves a package with no
    // mods. In the later cases the name is harmless and the content is not: a declared size of 16
    // bytes with more behind it, a huge declared size, and an inner mod whose own archive holds
    // ../mod.json.
    std::vector<Case> cases = {
        hostile("parent folder", "../escape.dvm", not_valid),
        hostile("parent inside a path", "a/../../escape.dvm", not_valid),
        hostile("absolute", absolute, not_valid),
        hostile("drive letter", "C:/escape.dvm", not_valid),
        hostile("colon", "mod:stream.dvm", not_valid),
        hostile("backslashes", "..\\..\\escape.dvm", not_valid),
        hostile("device name", "CON.dvm", no_mods),
        hostile("device name as a folder", "aux/x.dvm", no_mods),
        hostile("device library", "nul.so", no_mods),
        hostile("through a link", "linked/escape.dvm", no_mods),
        hostile("library through a link", "linked/escape.so", no_mods),
        hostile("onto a linked temporary", "trap.dvm", "Unable to write to mod directory."),
        {"entry larger than it declares",
         "big.dvm",
         velmor_test::make_forged_zip("big.dvm", mod_bytes("e"), 16, true),
         {"Failed to install evil.zip to mod directory."}},
        {"entry declaring a huge size",
         "huge.dvm",
         velmor_test::make_forged_zip("huge.dvm", mod_bytes("e"), 0x7fffffff, false),
         {not_valid}},
        {"mod leading out of itself",
         "nested.dvm",
         velmor_test::make_zip({{"nested.dvm", velmor_test::make_zip({{"../mod.json", {}}, {"x", {}}})}}),
         {"Invalid mod (nested.dvm) in evil.zip."}},
    };
    // The folder already holds the two links, so each case is compared with this state instead of
    // an empty list. The loop never cancels, so start itself has to clear away whatever a refused
    // package had begun to write.
    const std::vector<std::string> mods_before = listing(folders.mods());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Looks for the raw name in the archive's bytes. If the ZIP writer had tidied the name,
        // the case would pass without testing anything.
        ASSERT_NE(std::search(c.package.begin(), c.package.end(), c.entry.begin(), c.entry.end()), c.package.end())
            << "the archive holds the entry";
        start({folders.hand("evil.zip", c.package)});
        EXPECT_EQ(result.messages, c.messages);
        EXPECT_TRUE(result.installations.empty());
        EXPECT_EQ(listing(folders.outside()), std::vector<std::string>{"victim.txt"});
        EXPECT_EQ(mod_test::read_text(folders.outside() / "victim.txt"), "untouched");
        EXPECT_EQ(listing(folders.mods()), mods_before);
        EXPECT_FALSE(fs::exists(folders.path() / "escape.dvm"));
        EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "abs.dvm.new"));
    }
}

TEST_F(ModInstallerTest, FinishReplacesAndCancelRemoves) {
    mod_test::write_text(folders.mods() / "a.dvm", "old a");
    mod_test::write_text(folders.mods() / "a.so", "old library");
    start({folders.hand_package("pkg.zip", {{"a.dvm", mod_bytes("a", "2.0.0")},
                                            {"a.so", velmor_test::text_bytes("new library")},
                                            {"b.dvm", mod_bytes("b")}})});
    // The test stops here if anything was refused, because the next lines index two installations.
    ASSERT_TRUE(result.messages.empty());
    EXPECT_TRUE(result.installations[0].overwrites_existing);
    EXPECT_FALSE(result.installations[1].overwrites_existing);

    // The old entry must be gone after the call: finish empties the list before it reports. Cancel
    // is held to the same below.
    std::vector<std::string> messages = {"left over"};
    ModInstaller::finish_mod_installation(result, messages);
    EXPECT_TRUE(messages.empty());
    // Neither a .new nor an .old file is left, so the backups of the two replaced files are gone
    // as well.
    EXPECT_EQ(listing(folders.mods()), (std::vector<std::string>{"a.dvm", "a.so", "b.dvm"}));
    EXPECT_EQ(read_bytes(folders.mods() / "a.dvm"), mod_bytes("a", "2.0.0"));
    EXPECT_EQ(mod_test::read_text(folders.mods() / "a.so"), "new library");

    start({folders.hand("c.dvm", mod_bytes("c"))});
    messages = {"left over"};
    ModInstaller::cancel_mod_installation(result, messages);
    EXPECT_TRUE(messages.empty());
    // Cancelling the start of c.dvm touches only that file's temporary; what the earlier finish
    // installed stays.
    EXPECT_EQ(listing(folders.mods()), (std::vector<std::string>{"a.dvm", "a.so", "b.dvm"}));
}

// A file that cannot be put in place is reported; the old file stays under
// its own name, the temporary goes, and the other files are still put in
// place.
TEST_F(ModInstallerTest, FailedRenamesKeepTheOldFileAndAreReported) {
    mod_test::write_text(folders.mods() / "lost.dvm", "old lost");
    mod_test::write_text(folders.mods() / "stuck.dvm", "old stuck");
    start({folders.hand("lost.dvm", mod_bytes("lost")), folders.hand("stuck.dvm", mod_bytes("stuck")),
           folders.hand("fine.dvm", mod_bytes("fine"))});
    ASSERT_TRUE(result.messages.empty());
    // The new file vanishes before it can be moved in; the old one cannot be
    // moved aside, since a folder that is not empty holds its backup name.
    fs::remove(folders.mods() / "lost.dvm.new");
    mod_test::write_text(folders.mods() / "stuck.dvm.old" / "keep", "in the way");

    std::vector<std::string> messages;
    ModInstaller::finish_mod_installation(result, messages);
    // lost.dvm and stuck.dvm fail at different steps, yet both give the same kind of message, in
    // the order the files were handed in.
    EXPECT_EQ(messages, (std::vector<std::string>{"Unable to rename lost.dvm.", "Unable to rename stuck.dvm."}));
    EXPECT_EQ(mod_test::read_text(folders.mods() / "lost.dvm"), "old lost");
    EXPECT_EQ(mod_test::read_text(folders.mods() / "stuck.dvm"), "old stuck");
    EXPECT_EQ(read_bytes(folders.mods() / "fine.dvm"), mod_bytes("fine"));
    // There is no lost.dvm.old, so a backup does not outlive the failed move, and no .new file
    // remains. The only extra name is the folder that the test put in the way.
    EXPECT_EQ(listing(folders.mods()),
              (std::vector<std::string>{"fine.dvm", "lost.dvm", "stuck.dvm", "stuck.dvm.old", "stuck.dvm.old/keep"}));
}

// Only the last extension counts, and its case matters. A library's temporary ends in .new and is
// therefore not taken for a library, and a file called just "so" has no extension at all.
// native.SO failing here is why it gets the ordinary refusal when it is handed in for
// installation.
TEST(ModInstallerLibraries, ExtensionIsComparedExactly) {
    EXPECT_TRUE(is_dynamic_lib("mods/native.so"));
    EXPECT_FALSE(is_dynamic_lib("mods/native.SO"));
    EXPECT_FALSE(is_dynamic_lib("mods/native.so.new"));
    EXPECT_FALSE(is_dynamic_lib("mods/so"));
}

} // namespace
