/*
 * Turns a season pack held in memory into checked files in a folder. Zip entries are written out
 * one by one and hashed on the way; pak.json is then read back from the folder and its list
 * compared with those hashes, and last comes a look at the roster pack's own pack.json. A failed
 * check stops the work with a text in `error`, and what was written until then stays in the
 * folder.
 */
#include "pak_unpack.hpp"

#include "json_fields.hpp"
#include "pak_files.hpp"
#include "zip_entries.hpp"

#include <velmor/build_info.hpp>

#include <sync/quarnsha.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// Plain constants: a download thread may still unpack while the process
// ends.
constexpr std::array<std::string_view, 2> top_files{"pak.json", "LICENSE-CONTENT.txt"};
// Compared with the part of an entry's name before its first slash, so "art/a.png" passes and
// "artwork/a.png" doesn't.
constexpr std::array<std::string_view, 7> top_folders{"packs",     "rosters", "uniforms", "art",
                                                      "announcer", "houston", "probowl"};

template <size_t count>
bool one_of(const std::array<std::string_view, count>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

using zip_entries::EntryRead;
using zip_entries::most_entries;
using zip_entries::unpack_limit;

std::string too_big_text() { return "it unpacks to more than " + std::to_string(unpack_limit >> 20) + " MB"; }

// Extracts every entry into `folder`, recording each file's hash by name.
bool extract(zip_t* archive, const fs::path& folder, std::map<std::string, std::string>& hashes, std::string& error) {
    // A count of 0 is refused here too, so the loop below has at least one entry.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 1 || count > most_entries) {
        error = "it has " + std::to_string(count) + " entries";
        return false;
    }
    // Unpacked bytes so far. The unsigned `unpack_limit - total` below must not wrap, which holds
    // as long as `read_entry` reports `too_big` for an entry longer than its allowance.
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The raw flag asks for the name's bytes as the archive stores them, with no conversion;
        // the valid bit says whether libzip filled the name in at all.
        if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
            error = "an entry can't be read";
            return false;
        }
        const std::string name = stat.name;
        // A folder entry is checked but neither created nor hashed, so the manifest needn't list
        // it.
        if (!name.empty() && name.back() == '/') {
            std::string inside = name;
            while (!inside.empty() && inside.back() == '/')
                inside.pop_back();
            // The added "/x" makes `safe_name` judge the name as a folder: "art/" becomes "art/x"
            // and passes, while plain "art" has no slash and would be looked up among the top
            // files and refused.
            if (!safe_name(inside + "/x")) {
                error = "it has a folder outside the pak's (" + name + ")";
                return false;
            }
            continue;
        }
        if (!safe_name(name) || zip_entries::is_link(archive, index)) {
            error = "it has a file outside the pak's folders (" + name + ")";
            return false;
        }
        const uint64_t allowance = unpack_limit - total;
        // A declared size over the allowance ends the work before anything is unpacked. The size
        // may be absent, so `read_entry` gets the same allowance for the real bytes.
        if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > allowance) {
            error = too_big_text();
            return false;
        }
        std::string bytes;
        const EntryRead read = zip_entries::read_entry(archive, index, allowance, bytes);
        if (read == EntryRead::too_big) {
            error = too_big_text();
            return false;
        }
        if (read == EntryRead::damaged) {
            error = "the file " + name + " is damaged";
            return false;
        }
        total += bytes.size();
        // Hashed from the bytes in memory, under the entry's full name with its folders, which is
        // how `matches_list` looks it up. Should a name come twice, the later hash replaces the
        // earlier.
        hashes[name] = quarnsha::sha256_hex(bytes.data(), bytes.size());
        if (!zip_entries::write_bytes(folder / name, bytes)) {
            error = "the disk is full (or can't be written)";
            return false;
        }
    }
    return true;
}

// The unpacked files against the manifest's list: every file listed with its
// exact hash, and every listed file present.
bool matches_list(const nlohmann::json& files, const std::map<std::string, std::string>& hashes, std::string& error) {
    // From the unpacked files to the list. pak.json is left out in both directions, as it can't
    // hold its own hash.
    for (const auto& [name, hash] : hashes) {
        if (name == "pak.json")
            continue;
        const auto listed = files.find(name);
        if (listed == files.end()) {
            error = "it has a file pak.json doesn't list (" + name + ")";
            return false;
        }
        // The text is compared exactly, so a listed hash in upper-case digits doesn't match.
        if (!listed->is_string() || listed->get<std::string>() != hash) {
            error = "the file " + name + " isn't the one pak.json lists";
            return false;
        }
    }
    // The other direction: with "art/a" and "art/b" listed but just "art/a" unpacked, the loop
    // above finds nothing wrong and this one reports "art/b".
    for (const auto& [name, hash] : files.items()) {
        if (name != "pak.json" && hashes.count(name) == 0) {
            error = "the file " + name + " is missing";
            return false;
        }
    }
    return true;
}

} // namespace

// Sorts by the first slash: a name without one must be a top file, any other must start with a
// known top folder. What follows the folder is judged by `plain_name` alone, so that check has to
// come first.
bool safe_name(std::string_view name) {
    if (!zip_entries::plain_name(name) || name.starts_with("__MACOSX"))
        return false;
    const size_t first_slash = name.find('/');
    if (first_slash == std::string_view::npos)
        return one_of(top_files, name);
    return one_of(top_folders, name.substr(0, first_slash));
}

// Wrong JSON types in the manifest raise errors here; the install turns them
// into its error text.
bool unpack(std::string_view bytes, const fs::path& folder, std::string& error) {
    const zip_entries::Archive archive = zip_entries::open_bytes(bytes);
    if (!archive) {
        error = "it isn't a zip";
        return false;
    }
    std::map<std::string, std::string> hashes;
    if (!extract(archive.get(), folder, hashes, error))
        return false;

    // A missing pak.json reads as an empty string, and ends in the "no pak.json" text below.
    const nlohmann::json manifest = json_fields::parse_or_null(read_file(folder / "pak.json"));
    if (!manifest.is_object()) {
        error = "it has no pak.json";
        return false;
    }
    if (manifest.value("format", std::string()) != "quarn-pak/1" ||
        manifest.value("id", std::string()) != "season2026") {
        error = "it isn't the 2026 Season pak";
        return false;
    }
    // A manifest without "min_build" counts as 0 and fits; a pack that asks for exactly the
    // running build fits too.
    const int64_t min_build = json_fields::strict_integer(manifest, "min_build", 0);
    if (min_build > velmor::build::number) {
        error = "it needs a newer Velmor (build " + std::to_string(min_build) + ")";
        return false;
    }
    const auto files = manifest.find("files");
    if (files == manifest.end() || !files->is_object()) {
        error = "its pak.json has no file list";
        return false;
    }
    if (!matches_list(*files, hashes, error))
        return false;

    // A pack can match its own list and still lack the roster pack, so that is asked for
    // separately. It comes after `matches_list`, so the file read here is one whose hash was
    // compared.
    const nlohmann::json roster_pack =
        json_fields::parse_or_null(read_file(folder / "packs" / "quarn2026" / "pack.json"));
    if (json_fields::text(roster_pack, "format") != "quarn-pack/2" ||
        json_fields::text(roster_pack, "id") != "quarn2026") {
        error = "its roster pack can't be read";
        return false;
    }
    return true;
}

} // namespace quarn
