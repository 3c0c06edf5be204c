/*
 * Reduces a set of saves to one hash, so that the saves on this device and those in a bundle can
 * be compared without unpacking. Both sides build the same map from path to file hash, and the
 * paths must be spelled alike on both or equal saves would look different. The rest reads a
 * bundle's manifest for display and records which paks an import has brought in.
 */
#include "bundle_zip.hpp"
#include "json_text.hpp"

#include <sync/bundle.hpp>
#include <sync/fingerprint.hpp>
#include <sync/folders.hpp>
#include <sync/season_files.hpp>
#include <sync/sync_record.hpp>

#include <saves/pak_image.hpp>

namespace quarn::savesync {
namespace {

// The manifest of a bundle, null when there is none to read.
Json bundle_manifest(const Bytes& bytes) {
    const ZipReader zip(bytes);
    Bytes manifest;
    if (!zip.is_open() || !zip.extract_named("manifest.json", entry_limit, manifest))
        return Json();
    return parse_json(manifest);
}

} // namespace

std::string fingerprint_of(const std::map<std::string, std::string>& hashes) {
    // The empty result stands for no saves at all; next_step depends on it to avoid pushing
    // nothing.
    if (hashes.empty())
        return {};
    std::string text;
    // The map is sorted by name, so the order in which files were found doesn't change the hash.
    for (const auto& [name, hash] : hashes)
        text += name + "\t" + hash + "\n";
    return sha256(text_bytes(text));
}

std::string saves_fingerprint(const Env& env) {
    std::map<std::string, std::string> hashes;
    for (const std::string& name : pak_folders(env)) {
        const std::filesystem::path folder = folder_path(env, name);
        bool read = false;
        const Bytes pak = read_file(folder / pak_name, &read);
        // A folder without a whole pak is left out together with its season files.
        if (!read || pak.size() != pakimg::image_size)
            continue;
        const std::map<std::string, Bytes> seasons = season_files(folder);
        // A pak with neither seasons nor notes doesn't count, so a device that has only those gets
        // the empty fingerprint.
        if (seasons.empty() && pakimg::notes(pak.data()).empty())
            continue;
        // The main folder gives "saves/" and "original" gives "saves/original/", the form of the
        // paths in a manifest.
        const std::string prefix = "saves/" + (name.empty() ? "" : name + "/");
        for (const auto& [file, bytes] : seasons)
            hashes[prefix + "season/" + file] = sha256(bytes);
        hashes[prefix + pak_name] = sha256(pak);
    }
    return fingerprint_of(hashes);
}

std::string bundle_fingerprint(const Bytes& bytes) {
    // Taken as a copy, because member returns a reference into the manifest, a temporary that is
    // gone after this statement.
    const Json files = member(bundle_manifest(bytes), "files");
    std::map<std::string, std::string> hashes;
    if (files.is_array()) {
        for (const Json& record : files) {
            const Json& path = member(record, "path");
            const Json& hash = member(record, "sha256");
            if (path.is_string() && hash.is_string() && path.get<std::string>().starts_with("saves/"))
                hashes[path.get<std::string>()] = hash.get<std::string>();
        }
    }
    return fingerprint_of(hashes);
}

Summary summarize(const Bytes& bytes) {
    Summary summary;
    const Json manifest = bundle_manifest(bytes);
    if (text_member(manifest, "kind") != kind_key)
        return summary;
    summary.ok = true;
    summary.device = text_member(manifest, "device");
    summary.made = text_member(manifest, "made");
    const Json& folders = member(manifest, "folders");
    if (!folders.is_array())
        return summary;
    for (const Json& record : folders) {
        // An empty folder name is valid and means the main folder, so a record without a name has
        // to be dropped before it can be read as one.
        if (!member(record, "folder").is_string())
            continue;
        const FolderId id = parse_folder(text_member(record, "folder"));
        if (id.ok)
            summary.folders.push_back(folder_label(id) + ": " + text_member(record, "what", "?"));
    }
    return summary;
}

void record_import(const Env& env, const Plan& plan) {
    Json record = load_sync(env);
    for (const FolderPlan& folder : plan.folders) {
        if (!folder.take)
            continue;
        std::vector<std::string> hashes = folder.seen;
        // The pak taken in counts as seen as well, so a later decide can tell that this device
        // once had it.
        hashes.push_back(sha256(folder.pak));
        add_seen(record, folder.folder, hashes);
    }
    store_sync(env, record);
}

} // namespace quarn::savesync
