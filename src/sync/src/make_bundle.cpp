/*
 * Exports the device's saves as one zip: the paks, their season files and the settings, with a
 * manifest that lists the hash of each entry. Folders are gathered first, and a device without
 * saves ends the export before the settings are read. The manifest can be written only once the
 * other entries are known, and the sync record is updated last, after the zip has been made. The
 * import side checks the archive against this same manifest.
 */
#include "bundle_zip.hpp"
#include "json_text.hpp"

#include <sync/bundle.hpp>
#include <sync/describe.hpp>
#include <sync/folders.hpp>
#include <sync/season_files.hpp>
#include <sync/settings_files.hpp>
#include <sync/sync_record.hpp>

#include <saves/pak_image.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

// The archive's entries other than the manifest and the README, by name,
// with the manifest's record of each in the order they were added.
struct Entries {
    std::map<std::string, Bytes> files;
    Json records = Json::array();

    void add(const std::string& name, Bytes bytes) {
        // The hash and size must be taken before the bytes are moved into the map on the next
        // line.
        records.push_back({{"path", name}, {"sha256", sha256(bytes)}, {"size", bytes.size()}});
        files[name] = std::move(bytes);
    }
};

const char* mode_of(const FolderId& id) {
    // Kinds other than "advanced" and "packs" fall under "base".
    if (id.kind == "advanced")
        return "advanced";
    return id.kind == "packs" ? "pack" : "base";
}

// The folder's record, its season files and pak added to `entries`; false
// when the folder has no saves to export.
bool add_folder(const Env& env, const std::string& name, const Json& record, Entries& entries, Json& folder,
                ExportResult& result, std::string& pak_hash) {
    const fs::path path = folder_path(env, name);
    bool read = false;
    Bytes pak = read_file(path / pak_name, &read);
    // The pak is required: without one of the right size the folder is left out, even if it has
    // season files.
    if (!read || pak.size() != pakimg::image_size)
        return false;
    const std::map<std::string, Bytes> seasons = season_files(path);
    // A pak without notes is still exported when season files lie beside it.
    if (pakimg::notes(pak.data()).empty() && seasons.empty())
        return false;
    const FolderId id = parse_folder(name);
    // The unnamed folder gives "saves/" and a folder named "a" gives "saves/a/". The import builds
    // the same prefix to find the entries, so the two must stay alike.
    const std::string prefix = "saves/" + (name.empty() ? "" : name + "/");
    folder = {{"folder", name},
              {"engine", id.original ? "original" : "standard"},
              {"mode", mode_of(id)},
              {"pack", id.pack},
              {"pak", prefix + pak_name},
              {"what", describe_with(pak, lookup_in(seasons))},
              {"saved", saved_at(path / pak_name)}};
    // Season files that the pak no longer refers to are exported too; in_pak records the
    // difference.
    const pakimg::SeasonRefs in_pak = pakimg::stub_refs(pak.data());
    Json season_records = Json::array();
    for (const auto& [file, bytes] : seasons) {
        const AdvInfo info = adv_info(bytes);
        season_records.push_back({{"file", prefix + "season/" + file},
                                  {"id", upper_hex(info.id, 16)},
                                  {"gen", info.gen},
                                  {"crc", upper_hex(info.crc, 8)},
                                  {"team", info.team},
                                  {"week", info.week},
                                  {"in_pak", in_pak.count({info.id, info.gen}) != 0}});
        entries.add(prefix + "season/" + file, bytes);
        ++result.seasons;
    }
    folder["seasons"] = std::move(season_records);
    Json marks = Json::array();
    // Each mark becomes a triple such as ["000000000000002A", 3, 77]: the id as hex text, then gen
    // and CRC as numbers. The import passes over triples of another shape.
    for (const auto& [season, gen, crc] : lineage(path, pak))
        marks.push_back(Json::array({upper_hex(season, 16), gen, crc}));
    folder["lineage"] = std::move(marks);
    // Hashed here because the pak is moved into the entries below.
    pak_hash = sha256(pak);
    std::vector<std::string> seen = seen_of(record, name);
    // The exported pak itself belongs to the seen list, so the receiving device knows this image
    // was once current here; it is added only if the record doesn't have it yet.
    if (std::find(seen.begin(), seen.end(), pak_hash) == seen.end())
        seen.push_back(pak_hash);
    folder["seen"] = seen;
    entries.add(prefix + pak_name, std::move(pak));
    ++result.paks;
    return true;
}

} // namespace

ExportResult make_bundle(const Env& env) {
    ExportResult result;
    const std::string label = device_label(env);
    Json record = load_sync(env);
    // A nonzero env.now replaces the clock, which gives a fixed time for the manifest.
    const int64_t now = env.now != 0 ? env.now : static_cast<int64_t>(std::time(nullptr));
    Json manifest = {{"kind", kind_key},
                     {"format", 1},
                     {"version", env.version},
                     {"build", env.build},
                     {"platform", env.platform},
                     {"device", label},
                     {"made", stamp(now, "%Y-%m-%d %H:%M")}};
    Entries entries;
    Json folders = Json::array();
    // Hashes wait here until the archive is made; only then do they enter the sync record.
    std::map<std::string, std::string> pak_hashes;
    for (const std::string& name : pak_folders(env)) {
        Json folder;
        std::string pak_hash;
        if (!add_folder(env, name, record, entries, folder, result, pak_hash))
            continue;
        folders.push_back(std::move(folder));
        pak_hashes[name] = pak_hash;
    }
    // Settings alone don't make a bundle: at least one pak has to have been added.
    if (result.paks == 0) {
        result.message = "There are no saves to export yet.";
        return result;
    }
    Json settings = Json::array();
    for (const char* name : settings_names) {
        bool read = false;
        Bytes bytes = settings_file(env.config, name, &read);
        if (!read || bytes.empty())
            continue;
        settings.push_back(std::string("settings/") + name);
        entries.add(std::string("settings/") + name, std::move(bytes));
    }
    manifest["folders"] = std::move(folders);
    manifest["settings"] = std::move(settings);
    // Taken after the last add, so the list covers the paks, seasons and settings. The manifest
    // can't hold its own hash, and the import exempts it and the README from the check.
    manifest["files"] = entries.records;
    const Bytes manifest_bytes = text_bytes(dump_json(manifest));
    const Bytes readme = text_bytes("Velmor saves from " + label + ", " + manifest["made"].get<std::string>() +
                                    ".\nControllerPak saves and Advanced seasons. No save states, no ROM.\n"
                                    "On the other device: Settings > General > Saves > Import Save File.\n");
    // The archive holds pointers, not copies: the manifest, the README and the entries map must
    // stay alive and unchanged until write_zip returns.
    std::vector<std::pair<std::string, const Bytes*>> archive{{"manifest.json", &manifest_bytes},
                                                              {"README.txt", &readme}};
    for (const auto& [name, bytes] : entries.files)
        archive.emplace_back(name, &bytes);
    for (const auto& [name, bytes] : archive)
        result.entries.push_back(name);
    if (!write_zip(archive, result.bytes)) {
        result.message = "Couldn't make the saves file.";
        return result;
    }
    // Reached only when the zip was made, so a failed export doesn't mark paks as seen.
    for (const auto& [name, hash] : pak_hashes)
        add_seen(record, name, {hash});
    store_sync(env, record);
    result.ok = true;
    std::fprintf(stderr, "[sync] export: %d pak(s), %d season file(s), %zu bytes\n", result.paks, result.seasons,
                 result.bytes.size());
    return result;
}

} // namespace quarn::savesync
