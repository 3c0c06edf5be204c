// The texture-pack database: its file form with every reading default, its
// editing operations, hash texts, wildcard filters and the resolution of
// entries to files of folder and zipped packs.
#include "temp_directory.hpp"

#include <lantern/filesystem/lantern_filesystem_directory.hpp>
#include <lantern/filesystem/lantern_filesystem_zip.hpp>
#include <lantern/textures/lantern_replacement_database.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Lantern;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Checks the database through literal JSON documents, edits made in memory and resolution against
// small packs on disk. Parsing throws for a document of the wrong shape, so a reading test gets
// either a finished database or a json::exception. The resolution tests run one database over a
// folder and a zip archive with the same contents, and both have to give the same answer. Adding
// and fixing entries keeps the hash lookup current, while a direct change to `textures` needs
// buildHashMaps before the next lookup by hash.
ReplacementDatabase read(const std::string& text) { return json::parse(text).get<ReplacementDatabase>(); }

// Operation and shift keep the defaults of ReplacementTexture, so a test that wants the filters to
// decide sets Auto itself.
ReplacementTexture entry(const std::string& path, const std::string& lantern, const std::string& rice = "") {
    ReplacementTexture texture;
    texture.path = path;
    texture.hashes = {lantern, rice};
    return texture;
}

// A pack with the given files, as a folder and as a zip archive written by
// libzip under a base folder.
class Pack {
public:
    // Builds both forms from one list, so their contents agree: "a/b.png" becomes pack/a/b.png in
    // the folder and root/a/b.png in the archive. Each file holds its own relative path as its
    // content.
    explicit Pack(const std::vector<std::string>& files) {
        const fs::path folder = directory / "pack";
        fs::create_directories(folder);
        const fs::path archivePath = directory / "pack.ltz";
        int error = 0;
        zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const std::string& file : files) {
            fs::create_directories((folder / file).parent_path());
            lantern_test::writeFile(folder / file, file);
            // With 0 as the last argument libzip does not take over the buffer, so the strings in
            // `files` have to stay alive until zip_close has read them.
            zip_source_t* source = zip_source_buffer(archive, file.data(), file.size(), 0);
            zip_file_add(archive, ("root/" + file).c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        // libzip writes the archive on closing, so this has to come before FileSystemZip opens it.
        zip_close(archive);
        folderPack = std::make_unique<FileSystemDirectory>(folder);
        zipPack = FileSystemZip::create(archivePath, "root");
    }

    // The pointers are borrowed and valid only while the Pack lives.
    std::vector<const FileSystem*> both() const { return {folderPack.get(), zipPack.get()}; }

    // Declared first so that it is destroyed last, after the file systems opened on paths inside
    // it.
    lantern_test::TempDirectory directory;
    std::unique_ptr<FileSystem> folderPack;
    std::unique_ptr<FileSystem> zipPack;
};

// Keeps only hash and path, in a plain ordered map that can be compared with a literal in one
// expectation.
std::map<uint64_t, std::string> resolvedFiles(const ReplacementResolvedPathMap& map) {
    std::map<uint64_t, std::string> files;
    for (const auto& [hash, resolved] : map) {
        files[hash] = resolved.relativePath;
    }
    return files;
}

} // namespace

TEST(ReplacementDatabaseFile, ReadingDefaultsFollowTheLayoutVersion) {
    // Without a configuration object the current defaults apply: hash version 5 and a half shift.
    // A configuration that names no version counts as an old layout, with hash version 1 and no
    // shift. Keys that are present win over either set, so version 3 with hashVersion 4 gives 4
    // and still Half, and version 1 with defaultShift "half" gives Half.
    const struct {
        const char* text;
        uint32_t hashVersion;
        ReplacementShift shift;
    } cases[] = {
        {R"({"textures": []})", 5, ReplacementShift::Half},
        {R"({"configuration": {}})", 1, ReplacementShift::None},
        {R"({"configuration": {"configurationVersion": 2}})", 1, ReplacementShift::None},
        {R"({"configuration": {"configurationVersion": 3, "hashVersion": 4}})", 4, ReplacementShift::Half},
        {R"({"configuration": {"configurationVersion": 1, "defaultShift": "half"}})", 1, ReplacementShift::Half},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ReplacementDatabase database = read(c.text);
        // The layout version read only selects the defaults; in memory and when written it is 3,
        // even for a document that says 1 or 2.
        EXPECT_EQ(database.configuration.configurationVersion, 3);
        EXPECT_EQ(database.configuration.hashVersion, c.hashVersion);
        EXPECT_EQ(database.configuration.defaultShift, c.shift);
        EXPECT_EQ(database.configuration.defaultOperation, ReplacementOperation::Stream);
        EXPECT_EQ(database.configuration.autoPath, ReplacementAutoPath::Lantern);
        EXPECT_EQ(json(database)["configuration"]["configurationVersion"], 3);
    }
}

TEST(ReplacementDatabaseFile, EntriesAndFiltersReadAndWriteTheirKeys) {
    const ReplacementDatabase database = read(R"({
        "configuration": {"autoPath": "rice", "defaultOperation": "stall", "defaultShift": "none"},
        "textures": [
            {"path": "a/b", "hashes": {"lanternv1": "00000000000000aa", "rice": "r1"}},
            {"path": "c", "hashes": {"lanternv1": "1", "lantern": "2"}, "operation": "Stream", "shift": "half"},
            {"hashes": {"lantern": "3"}, "operation": 1, "shift": "AUTO"},
            {"path": "d", "operation": "auto", "shift": "auto"}
        ],
        "operationFilters": [{"wildcard": "ui\\*"}, {"operation": "preload"}],
        "shiftFilters": [{"wildcard": "x", "shift": "none"}, {}],
        "extraFiles": ["notes.txt"]
    })");
    // The checks below index into the list, so a wrong count has to end the test here.
    ASSERT_EQ(database.textures.size(), 4u);
    EXPECT_EQ(database.configuration.autoPath, ReplacementAutoPath::Rice);
    EXPECT_EQ(database.configuration.defaultOperation, ReplacementOperation::Stall);
    EXPECT_EQ(database.textures[0].hashes.lantern, "00000000000000aa");
    EXPECT_EQ(database.textures[0].hashes.rice, "r1");
    // The hash is read from "lanternv1" when that is the only key, but "lantern" wins when both
    // are present.
    EXPECT_EQ(database.textures[1].hashes.lantern, "2");
    // Texts are matched with their case: "Stream" is not "stream" and falls back to the first
    // value of the table, Preload. The number 1 and the shift "AUTO" below fall back in the same
    // way.
    EXPECT_EQ(database.textures[1].operation, ReplacementOperation::Preload);
    EXPECT_EQ(database.textures[1].shift, ReplacementShift::Half);
    EXPECT_EQ(database.textures[2].path, "");
    EXPECT_EQ(database.textures[2].operation, ReplacementOperation::Preload);
    EXPECT_EQ(database.textures[2].shift, ReplacementShift::None);
    EXPECT_EQ(database.textures[3].hashes.lantern, "");
    // The JSON text holds one backslash, which reading turns into a forward slash.
    EXPECT_EQ(database.operationFilters[0].wildcard, "ui/*");
    // A filter without an operation gets Stream although this document's default operation is
    // stall, so the fallback does not come from the configuration. The empty shift filter likewise
    // gets Half, not the configured none.
    EXPECT_EQ(database.operationFilters[0].operation, ReplacementOperation::Stream);
    EXPECT_EQ(database.operationFilters[1].wildcard, "");
    EXPECT_EQ(database.shiftFilters[1].shift, ReplacementShift::Half);
    // Lookup by hash works straight after reading, with no call to buildHashMaps here.
    EXPECT_EQ(database.getReplacement(0xaa).path, "a/b");

    const json written = database;
    // An entry read from the old "lanternv1" key is written back under "lantern".
    EXPECT_EQ(written["textures"][0], json::parse(R"({"path": "a/b", "hashes": {"lantern": "00000000000000aa",
                                                     "rice": "r1"}})"));
    // Operation and shift are left out when they are Auto, while missing hashes are written as
    // empty strings.
    EXPECT_EQ(written["textures"][3], json::parse(R"({"path": "d", "hashes": {"lantern": "", "rice": ""}})"));
    EXPECT_EQ(written["shiftFilters"][0], json::parse(R"({"wildcard": "x", "shift": "none"})"));
    EXPECT_EQ(written["operationFilters"][1], json::parse(R"({"wildcard": "", "operation": "preload"})"));
    EXPECT_EQ(written["extraFiles"], json::parse(R"(["notes.txt"])"));
    EXPECT_EQ(written["configuration"], json::parse(R"({"autoPath": "rice", "configurationVersion": 3,
        "defaultOperation": "stall", "defaultShift": "none", "hashVersion": 1})"));

    // Values outside a table are written as its first text.
    ReplacementTexture odd = entry("e", "4");
    odd.operation = ReplacementOperation(9);
    odd.shift = ReplacementShift(7);
    EXPECT_EQ(json(odd)["operation"], "preload");
    EXPECT_EQ(json(odd)["shift"], "none");
}

TEST(ReplacementDatabaseFile, DocumentsOfTheWrongShapeRaiseTheJsonError) {
    // Each text is valid JSON with a value of the wrong type in one place. Values are not
    // converted, so the string "5" is no hash version and the number 1 is no hash text.
    for (const char* text : {
             R"([])",
             R"({"configuration": []})",
             R"({"configuration": {"hashVersion": "5"}})",
             R"({"textures": {}})",
             R"({"textures": [3]})",
             R"({"textures": [{"path": 5}]})",
             R"({"textures": [{"hashes": "0"}]})",
             R"({"textures": [{"hashes": {"lantern": 1}}]})",
             R"({"operationFilters": [{"wildcard": null}]})",
             R"({"extraFiles": [1]})",
         }) {
        EXPECT_THROW(read(text), json::exception) << text;
    }
    // nlohmann's parser rejects comments unless told to ignore them. Its parse and type errors
    // share the base json::exception, so callers can catch both kinds together.
    EXPECT_THROW({ [[maybe_unused]] const json parsed = json::parse("{\"textures\": [] // no comments\n}"); },
                 json::exception);
}

TEST(ReplacementDatabaseEditing, HashesMapToTheirEntries) {
    ReplacementDatabase database;
    EXPECT_EQ(database.addReplacement(entry("a", "10")), 0u);
    EXPECT_EQ(database.addReplacement(entry("b", "20")), 1u);
    // "0x10" and "10" are the same number, so this replaces entry 0 and returns its index instead
    // of adding a third entry.
    EXPECT_EQ(database.addReplacement(entry("c", "0x10")), 0u);
    EXPECT_EQ(database.textures.size(), 2u);
    EXPECT_EQ(database.getReplacement(0x10).path, "c");
    EXPECT_EQ(database.getReplacement("  0x10").path, "c");
    // A hash that is not found yields an entry with empty hashes, not an exception.
    EXPECT_EQ(database.getReplacement(0x30).hashes.lantern, "");

    // No entry has hash 0x99, so nothing is changed or added; the size is still 2 further down.
    database.fixReplacement("99", entry("z", "40"));
    EXPECT_EQ(database.textures[0].path, "c");
    // The entry is replaced in place and its key moves with it: 0x20 no longer finds anything and
    // 0x40 finds the new entry.
    database.fixReplacement("20", entry("d", "40"));
    EXPECT_EQ(database.getReplacement(0x20).hashes.lantern, "");
    EXPECT_EQ(database.getReplacement(0x40).path, "d");
    EXPECT_EQ(database.textures.size(), 2u);

    // Of two entries with the same hash the later is the one found.
    database.textures.push_back(entry("later", "10"));
    // The entry was pushed past addReplacement, so the lookup has to be rebuilt to see it.
    database.buildHashMaps();
    EXPECT_EQ(database.getReplacement(0x10).path, "later");
}

TEST(ReplacementDatabaseEditing, HashTextsAndExtensions) {
    // The argument's type sets the width, 16 digits for 64 bits and 8 for 32, hence the explicit
    // casts.
    EXPECT_EQ(ReplacementDatabase::hashToString(uint64_t(1)), "0000000000000001");
    EXPECT_EQ(ReplacementDatabase::hashToString(uint32_t(1)), "00000001");
    EXPECT_EQ(ReplacementDatabase::hashToString(uint64_t(0xABCDEF0123456789)), "abcdef0123456789");
    // Leading spaces and "0x" are skipped and reading stops at the first character that is no hex
    // digit, so "12g4" gives 0x12. Seventeen F digits overflow and are held at UINT64_MAX. Text
    // with no digits gives 0, which cannot be told apart from a real zero hash.
    const struct {
        const char* text;
        uint64_t value;
    } hashes[] = {{"  0x1F", 31}, {"zz", 0}, {"", 0}, {"12g4", 0x12}, {"FFFFFFFFFFFFFFFFF", UINT64_MAX}, {"aB", 0xAB}};
    for (const auto& c : hashes) {
        EXPECT_EQ(ReplacementDatabase::stringToHash(c.text), c.value) << c.text;
    }
    // Only the last extension goes, so "a.png.dds" becomes "a.png". Its case is ignored, an
    // unknown one such as ".jpg" stays, and "png" without a dot is a plain name.
    const struct {
        const char* path;
        const char* stripped;
    } paths[] = {{"a/b.png", "a/b"},     {"a/b.PNG", "a/b"},     {"A/B.Dds", "A/B"},
                 {"a.png.dds", "a.png"}, {"a/b.jpg", "a/b.jpg"}, {"png", "png"}};
    for (const auto& c : paths) {
        EXPECT_EQ(ReplacementDatabase::removeKnownExtension(c.path), c.stripped) << c.path;
    }
    EXPECT_TRUE(ReplacementDatabase::isExtensionKnown(".dds"));
    // This check respects case, unlike removeKnownExtension, which also strips ".PNG".
    EXPECT_FALSE(ReplacementDatabase::isExtensionKnown(".DDS"));
    EXPECT_TRUE(ReplacementDatabase::endsWith("abc", "bc"));
    // A suffix longer than the text has to give false.
    EXPECT_FALSE(ReplacementDatabase::endsWith("c", "bc"));
}

TEST(ReplacementDatabaseFilters, WildcardsAndResolution) {
    const struct {
        const char* pattern;
        const char* path;
        bool matches;
    } cases[] = {
        {"*.png", "a/b/c.png", true},
        {"*.png", "a/b/c.PNG", false},
        {"tex/*/x?.dds", "tex/a/b/x1.dds", true},
        {"*", "", true},
        {"", "", true},
        {"", "a", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b", "ab/ba", false},
        {"?", "", false},
        {"a*", "a*", true},
        {"*c", "abcabc", true},
        {"a?c", "abcd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wildcardMatch(c.pattern, c.path), c.matches) << c.pattern << " / " << c.path;
    }

    ReplacementDatabase database;
    // Both filters match "ui/x.png" and the later one wins, so broad patterns belong before narrow
    // ones.
    database.operationFilters = {{"*", ReplacementOperation::Stall}, {"ui/*", ReplacementOperation::Preload}};
    database.shiftFilters = {{"*.dds", ReplacementShift::None}};
    EXPECT_EQ(database.resolveOperation("ui/x.png", ReplacementOperation::Auto), ReplacementOperation::Preload);
    EXPECT_EQ(database.resolveOperation("bg/y.png", ReplacementOperation::Auto), ReplacementOperation::Stall);
    // An operation other than Auto is returned as it is, whatever the filters say.
    EXPECT_EQ(database.resolveOperation("ui/x.png", ReplacementOperation::Stream), ReplacementOperation::Stream);
    EXPECT_EQ(database.resolveShift("a.dds", ReplacementShift::Auto), ReplacementShift::None);
    // No filter matches a png, so the configured default shift applies.
    EXPECT_EQ(database.resolveShift("a.png", ReplacementShift::Auto), ReplacementShift::Half);
    database.operationFilters.clear();
    database.configuration.defaultOperation = ReplacementOperation::Auto;
    // With Auto as the configured default nothing is left to decide, and the caller gets Auto
    // back.
    EXPECT_EQ(database.resolveOperation("a.png", ReplacementOperation::Auto), ReplacementOperation::Auto);
}

TEST(ReplacementDatabaseResolution, ExplicitPathsPreferDDS) {
    const Pack pack({"a/b.png", "a/b.dds", "only/p.png", "dir/tex.dds", "ui/x.png", "dup/first.png"});
    ReplacementDatabase database;
    // Hash 2 loses its ".PNG" and finds the dds, and hash 4 has its backslash turned and its png
    // swapped for the dds. Hash 7 has two entries, of which only the second leads to a file. Hash
    // 8 climbs above the pack root and finds nothing.
    database.textures = {
        entry("a/b", "1"),          entry("a/b.PNG", "2"),   entry("only/p", "3"),
        entry("dir\\tex.png", "4"), entry("missing/m", "5"), entry("ui/x", "6"),
        entry("dup/none", "7"),     entry("dup/first", "7"), entry("../a/b", "8"),
    };
    database.textures[5].operation = ReplacementOperation::Auto;
    // The pattern is tested against the resolved file "ui/x.png"; the entry's own path "ui/x"
    // would not match it.
    database.operationFilters = {{"ui/*.png", ReplacementOperation::Preload}};
    database.buildHashMaps();
    const std::map<uint64_t, std::string> expected = {{1, "a/b.dds"},     {2, "a/b.dds"},  {3, "only/p.png"},
                                                      {4, "dir/tex.dds"}, {6, "ui/x.png"}, {7, "dup/first.png"}};
    for (const FileSystem* fileSystem : pack.both()) {
        ASSERT_NE(fileSystem, nullptr);
        ReplacementResolvedPathMap resolved;
        std::vector<uint64_t> missing;
        std::unordered_set<std::string> preload;
        database.resolvePaths(*fileSystem, 2, resolved, false, &missing, &preload);
        EXPECT_EQ(resolvedFiles(resolved), expected);
        // Missing files are reported per entry, so 7 is listed for "dup/none" although its other
        // entry resolved.
        EXPECT_EQ(missing, (std::vector<uint64_t>{5, 7, 8}));
        EXPECT_EQ(preload, (std::unordered_set<std::string>{"ui/x.png"}));
        EXPECT_EQ(resolved[6].operation, ReplacementOperation::Preload);
        // The entry's own Auto is kept beside the resolved operation.
        EXPECT_EQ(resolved[6].databaseOperation, ReplacementOperation::Auto);
        EXPECT_EQ(resolved[1].shift, ReplacementShift::Half);
        // This is the index passed to resolvePaths, handed on unchanged.
        EXPECT_EQ(resolved[1].fileSystemIndex, 2u);

        ReplacementResolvedPathMap ddsOnly;
        std::vector<uint64_t> ddsMissing;
        database.resolvePaths(*fileSystem, 0, ddsOnly, true, &ddsMissing);
        // Hash 3 has only a png, so it is left out of the map, yet it is not reported as missing.
        EXPECT_FALSE(ddsOnly.contains(3));
        EXPECT_EQ(ddsMissing, (std::vector<uint64_t>{5, 7, 8}));
    }
}

TEST(ReplacementDatabaseResolution, AutoPathsByHashInTheFileName) {
    const Pack pack({"t/00AB.dds", "00ab.png", "notes.txt", "readme", "TEX.DDS", "x_y#12.png", "a#b#c_d_e.png",
                     "r/q#FF00#1_all.png"});
    for (const FileSystem* fileSystem : pack.both()) {
        // Keys are lower-cased file names; entry texts are taken as they are.
        ReplacementDatabase lantern;
        // "00AB" fails because the key is "00ab". "notes" has an unknown extension and "readme"
        // has none, so neither file gets a key. "tex" finds TEX.DDS, and as its text holds no
        // leading hex digit, it is stored under hash 0.
        lantern.textures = {entry("", "00AB"), entry("", "tex"), entry("", "notes"), entry("", "readme")};
        ReplacementResolvedPathMap resolved;
        lantern.resolvePaths(*fileSystem, 0, resolved, false);
        EXPECT_EQ(resolvedFiles(resolved), (std::map<uint64_t, std::string>{{0, "TEX.DDS"}}));

        // Two files with one key: the one the walk yields last.
        lantern.textures = {entry("", "00ab")};
        ReplacementResolvedPathMap lower;
        lantern.resolvePaths(*fileSystem, 0, lower, false);
        ASSERT_TRUE(lower.contains(0xab));
        // The test does not rely on a walk order, so either file is accepted.
        EXPECT_TRUE(lower[0xab].relativePath == "t/00AB.dds" || lower[0xab].relativePath == "00ab.png");

        ReplacementDatabase rice;
        rice.configuration.autoPath = ReplacementAutoPath::Rice;
        // A rice key runs from the first '#' to the last '_' of the lower-cased name, so
        // "a#b#c_d_e.png" gives "b#c_d". "x_y#12.png" has no underscore after the '#' and gives no
        // key, which leaves entry 2 unresolved. Results are still stored under the lantern hash.
        rice.textures = {entry("", "1", "b#c_d"), entry("", "2", "12"), entry("", "3", "ff00#1")};
        ReplacementResolvedPathMap riceResolved;
        rice.resolvePaths(*fileSystem, 0, riceResolved, false);
        EXPECT_EQ(resolvedFiles(riceResolved),
                  (std::map<uint64_t, std::string>{{1, "a#b#c_d_e.png"}, {3, "r/q#FF00#1_all.png"}}));
    }
}
