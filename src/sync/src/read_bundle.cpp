/*
 * Turns the bytes of a bundle into a plan for the import, with a verdict for each folder. The
 * checks run from the outside in: the zip, the manifest's kind and format, the hashes of the
 * entries, the settings, then the folders one by one. The first failure refuses the whole bundle,
 * so a plan is never half filled and still marked ok. For a folder, the carried pak must agree
 * with its season data before both sides' lineage and seen hashes go to decide.
 */
#include "bundle_entries.hpp"
#include "json_text.hpp"

#include <sync/bundle.hpp>
#include <sync/describe.hpp>
#include <sync/folders.hpp>
#include <sync/season_files.hpp>
#include <sync/settings_files.hpp>
#include <sync/sync_record.hpp>

#include <saves/pak_image.hpp>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

using EntryMap = std::map<std::string, Bytes>;

constexpr const char* not_ours = "This isn't a Velmor saves file.";
constexpr const char* damaged = "This saves file is damaged.";
constexpr const char* newer = "This saves file was made by a newer Velmor. Update this one, then import it again.";
constexpr const char* no_saves = "There are no saves in this file.";
constexpr const char* no_season_data =
    "A season in this file is missing its season data, so nothing was imported. Export it again on the other device.";

// A refusal: the sentence for the user, the reason for the log only.
struct Refusal {
    std::string message;
    std::string reason;
};

// Only the message is filled in; ok is set nowhere but at the end of read_bundle.
Plan refused(const Refusal& refusal) {
    std::fprintf(stderr, "[sync] import refused: %s\n", refusal.reason.c_str());
    Plan plan;
    plan.message = refusal.message;
    return plan;
}

// Any integer of 2 or more, however large, was written by a newer program.
bool format_too_new(const Json& format, std::string& text) {
    text = format.dump();
    // The caller has made sure the value is an integer. The JSON library keeps parsed non-negative
    // integers as unsigned, so values above the signed range need this branch; negative ones go to
    // the other.
    if (format.is_number_unsigned())
        return format.get<uint64_t>() >= 2;
    return format.get<int64_t>() >= 2;
}

// Compares archive and manifest in both directions: an entry that isn't listed, a differing hash
// and a listed path without an entry are all refusals. If "files" isn't an array, nothing is
// listed and the first ordinary entry is refused.
bool check_files(const Json& manifest, const EntryMap& entries, std::optional<Refusal>& refusal) {
    std::map<std::string, std::string> listed;
    const Json& files = member(manifest, "files");
    if (files.is_array()) {
        for (const Json& record : files) {
            // A record that isn't an object fails here as well, since member gives null for it.
            if (!member(record, "path").is_string() || !member(record, "sha256").is_string()) {
                refusal = Refusal{damaged, "a bad files entry"};
                return false;
            }
            listed[text_member(record, "path")] = text_member(record, "sha256");
        }
    }
    for (const auto& [name, bytes] : entries) {
        // These two are added after the manifest's list is made, so they have no record in it.
        if (name == "manifest.json" || name == "README.txt")
            continue;
        const auto found = listed.find(name);
        if (found == listed.end()) {
            refusal = Refusal{damaged, name + " isn't in the manifest"};
            return false;
        }
        if (sha256(bytes) != found->second) {
            refusal = Refusal{damaged, name + ": its hash differs"};
            return false;
        }
    }
    for (const auto& [path, hash] : listed) {
        if (entries.count(path) == 0) {
            refusal = Refusal{damaged, path + " is missing"};
            return false;
        }
    }
    return true;
}

bool read_settings(const Env& env, const Json& manifest, const EntryMap& entries, Plan& plan,
                   std::optional<Refusal>& refusal) {
    const Json& settings = member(manifest, "settings");
    // A bundle without a settings list is accepted; it just brings no settings.
    if (!settings.is_array())
        return true;
    for (const Json& element : settings) {
        const std::string entry = element.is_string() ? element.get<std::string>() : std::string();
        std::string name;
        // The name put in the plan comes from the known list, not from the manifest, so an entry
        // can't name some other file to be written.
        for (const char* known : settings_names) {
            if (entry == std::string("settings/") + known)
                name = known;
        }
        if (name.empty()) {
            refusal = Refusal{damaged, "settings entry " + entry};
            return false;
        }
        const auto found = entries.find(entry);
        if (found == entries.end()) {
            refusal = Refusal{damaged, entry + " is missing"};
            return false;
        }
        // Damaged JSON parses to a discarded value, which isn't an object and is refused here too.
        if (!parse_json(found->second).is_object()) {
            refusal = Refusal{damaged, entry + " isn't a settings file"};
            return false;
        }
        // Settings equal to this device's are left out, so the plan holds only real changes.
        if (settings_file(env.config, name) != found->second)
            plan.settings[name] = std::string(found->second.begin(), found->second.end());
    }
    return true;
}

// Triples that are not a hexadecimal text and two non-negative integers
// that fit 32 bits are passed over.
void add_lineage(const Json& record, Lineage& marks) {
    const Json& triples = member(record, "lineage");
    if (!triples.is_array())
        return;
    // Parsed negative numbers and fractions aren't unsigned and fail the first test; 4294967296
    // fails the second, being one more than 32 bits hold.
    const auto small = [](const Json& value) {
        return value.is_number_unsigned() && value.get<uint64_t>() <= std::numeric_limits<uint32_t>::max();
    };
    for (const Json& triple : triples) {
        if (!triple.is_array() || triple.size() != 3 || !triple[0].is_string() || !small(triple[1]) ||
            !small(triple[2]))
            continue;
        const std::string id = triple[0].get<std::string>();
        marks.emplace(std::strtoull(id.c_str(), nullptr, 16), triple[1].get<uint32_t>(), triple[2].get<uint32_t>());
    }
}

bool plan_folder(const Env& env, const Json& sync, const Json& record, const EntryMap& entries,
                 std::set<std::string>& names, FolderPlan& plan, const std::string& made,
                 std::optional<Refusal>& refusal) {
    // The type is tested first because the empty name is a valid folder: text_member alone would
    // turn a missing name into that one.
    if (!member(record, "folder").is_string()) {
        refusal = Refusal{damaged, "a bad folder entry"};
        return false;
    }
    const std::string name = text_member(record, "folder");
    const FolderId id = parse_folder(name);
    // The insert fails for a name already seen, so a bundle can't plan the same folder twice.
    if (!id.ok || !names.insert(name).second) {
        refusal = Refusal{damaged, "folder '" + name + "'"};
        return false;
    }
    plan.folder = name;
    plan.label = folder_label(id);
    plan.pack = id.pack;
    // An empty pack or "default" needs no installation. If env.pack_installed isn't set, any other
    // pack counts as not installed.
    if (!id.pack.empty() && id.pack != "default" && !(env.pack_installed && env.pack_installed(id.pack))) {
        refusal = Refusal{"These saves are for the roster pack \"" + id.pack +
                              "\", which isn't on this device. Add that pack first, then import again.",
                          "pack " + id.pack + " isn't installed"};
        return false;
    }
    const std::string prefix = "saves/" + (name.empty() ? "" : name + "/");
    const auto pak = entries.find(prefix + pak_name);
    if (pak == entries.end() || pak->second.size() != pakimg::image_size) {
        refusal = Refusal{damaged, name + ": no 32 KB pak"};
        return false;
    }
    plan.pak = pak->second;
    const std::string season_prefix = prefix + "season/";
    // The map is sorted, so the names that share the prefix lie side by side: lower_bound finds
    // the first, and the loop ends at the first name without it.
    for (auto entry = entries.lower_bound(season_prefix);
         entry != entries.end() && entry->first.compare(0, season_prefix.size(), season_prefix) == 0; ++entry) {
        const std::string file = entry->first.substr(season_prefix.size());
        // Entries in deeper folders aren't season files of this folder and are passed over.
        if (file.find('/') != std::string::npos)
            continue;
        const AdvInfo info = adv_info(entry->second);
        // The file name must be the one its id and gen produce, because the stubs below look
        // season files up by that name.
        if (!info.ok || adv_name(info.id, info.gen) != file) {
            refusal = Refusal{damaged, entry->first + " isn't a good season file"};
            return false;
        }
        plan.seasons[file] = entry->second;
    }
    const fs::path local = folder_path(env, name);
    Lineage theirs_lineage;
    for (const pakimg::Stub& stub : pakimg::stubs(plan.pak.data())) {
        const std::string file = adv_name(stub.id, stub.gen);
        const auto carried = plan.seasons.find(file);
        // A carried season file wins; otherwise this device's own file is tried. A bundle may
        // therefore lack a season that is already here, as long as its CRC equals the stub's.
        const AdvInfo info =
            adv_info(carried != plan.seasons.end() ? carried->second : read_file(season_of(local) / file));
        if (!info.ok || info.crc != stub.crc) {
            refusal =
                Refusal{no_season_data, name + ": " + file + (info.ok ? " CRC differs from its stub" : " missing")};
            return false;
        }
        theirs_lineage.emplace(stub.id, stub.gen, stub.crc);
    }
    // Carried seasons that the pak has no stub for belong to the other side's lineage as well.
    for (const auto& [file, bytes] : plan.seasons) {
        const AdvInfo info = adv_info(bytes);
        theirs_lineage.emplace(info.id, info.gen, info.crc);
    }
    add_lineage(record, theirs_lineage);
    SeenSet their_seen;
    const Json& seen = member(record, "seen");
    if (seen.is_array()) {
        for (const Json& hash : seen) {
            if (!hash.is_string())
                continue;
            // The plan keeps the hashes in file order, while the set serves the comparison in
            // decide.
            plan.seen.push_back(hash.get<std::string>());
            their_seen.insert(plan.seen.back());
        }
    }
    bool read = false;
    Bytes mine = read_file(local / pak_name, &read);
    // A missing pak and one of the wrong size both become empty, which from here on means that
    // this device has no saves in the folder.
    if (!read || mine.size() != pakimg::image_size)
        mine.clear();
    const Lineage mine_lineage = lineage(local, mine);
    const std::vector<std::string> seen_list = seen_of(sync, name);
    SeenSet mine_seen(seen_list.begin(), seen_list.end());
    for (const Bytes& image : kept_images(local))
        mine_seen.insert(sha256(image));
    // An export adds the current pak's hash to the seen list. Taking it out leaves mine_seen with
    // only the images this device has moved on from.
    if (!mine.empty())
        mine_seen.erase(sha256(mine));
    plan.verdict = decide(mine, plan.pak, mine_lineage, theirs_lineage, mine_seen, their_seen, plan.why);
    // Fresh and newer saves are preselected; other verdicts leave take false.
    plan.take = plan.verdict == Verdict::fresh || plan.verdict == Verdict::newer;
    plan.mine = mine.empty() ? "No saves" : describe_local(local, mine);
    plan.mine_saved = mine.empty() ? "" : saved_at(local / pak_name);
    // A folder record without its own time falls back to the time the bundle was made.
    plan.theirs_saved = text_member(record, "saved", made);
    plan.theirs = describe_with(plan.pak, lookup_in(plan.seasons));
    std::fprintf(stderr, "[sync] import: %s: %s (%s); theirs %s, mine %s\n", name.empty() ? "saves" : name.c_str(),
                 verdict_name(plan.verdict), plan.why.c_str(), plan.theirs.c_str(), plan.mine.c_str());
    return true;
}

} // namespace

Plan read_bundle(const Env& env, const Bytes& bytes) {
    // Filled inside the block below, so the zip reader is gone before the entries are checked.
    EntryMap entries;
    {
        const ZipReader zip(bytes);
        if (!zip.is_open())
            return refused({not_ours, "not a zip"});
        std::string reason;
        if (!read_entries(zip, entries, reason))
            return refused({damaged, reason});
    }
    const auto manifest_entry = entries.find("manifest.json");
    if (manifest_entry == entries.end())
        return refused({not_ours, "no manifest"});
    const Json manifest = parse_json(manifest_entry->second);
    const Json& format = member(manifest, "format");
    // A manifest that doesn't parse ends up here too: it isn't an object, and its format is null.
    if (!manifest.is_object() || text_member(manifest, "kind") != kind_key || !format.is_number_integer())
        return refused({not_ours, "not our manifest"});
    std::string format_text;
    // Tested before the hashes and folders, so a bundle of a later format gets the advice to
    // update instead of being called damaged.
    if (format_too_new(format, format_text))
        return refused({newer, "format " + format_text});
    std::optional<Refusal> refusal;
    if (!check_files(manifest, entries, refusal))
        return refused(*refusal);
    Plan plan;
    plan.device = text_member(manifest, "device", "another device");
    plan.made = text_member(manifest, "made");
    plan.version = text_member(manifest, "version");
    const Json sync = load_sync(env);
    if (!read_settings(env, manifest, entries, plan, refusal))
        return refused(*refusal);
    const Json& folders = member(manifest, "folders");
    // Settings without folders aren't imported: such a bundle is refused as having no saves.
    if (!folders.is_array() || folders.empty())
        return refused({no_saves, "no folders"});
    std::set<std::string> names;
    for (const Json& record : folders) {
        FolderPlan folder;
        // The set of names is shared by all calls to catch duplicates, and one refused folder
        // drops those already planned.
        if (!plan_folder(env, sync, record, entries, names, folder, plan.made, refusal))
            return refused(*refusal);
        plan.folders.push_back(std::move(folder));
    }
    plan.ok = true;
    return plan;
}

} // namespace quarn::savesync
