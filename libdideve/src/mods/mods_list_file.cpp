// "mods.json": the enabled mods, the mod order and the latest game mode,
// kept across runs.
#include "mods/mods_list_file.hpp"

#include <dideve/files.hpp>
#include <dideve/json_file.hpp>

#include <nlohmann/json.hpp>

namespace dideve::mods {

using json = nlohmann::json;

namespace {

// An array of texts only; anything else counts as absent.
bool read_texts(const json& document, const char* key, std::vector<std::string>& texts) {
    const auto found = document.find(key);
    if (found == document.end() || !found->is_array()) {
        return false;
    }
    std::vector<std::string> read;
    for (const json& element : *found) {
        if (!element.is_string()) {
            return false;
        }
        read.push_back(element.get<std::string>());
    }
    texts = std::move(read);
    return true;
}

} // namespace

bool parse_mods_config(const std::filesystem::path& path, std::string& latest_game_mode_id,
                       std::unordered_set<std::string>& enabled_mods, std::vector<std::string>& mod_order) {
    // The settings files' limits: the list names a few hundred mods at most.
    json document;
    if (!read_json_file_or_backup(path, document, [](const json& value) { return value.is_object(); })) {
        return false;
    }
    std::vector<std::string> enabled;
    if (read_texts(document, "enabled_mods", enabled)) {
        enabled_mods.insert(enabled.begin(), enabled.end());
    }
    read_texts(document, "mod_order", mod_order);
    if (const auto latest = document.find("latest_game_mode"); latest != document.end()) {
        latest_game_mode_id = latest->is_string() ? latest->get<std::string>() : std::string();
    }
    return true;
}

bool save_mods_config(const std::filesystem::path& path, const std::string& latest_game_mode_id,
                      const std::unordered_set<std::string>& enabled_mods, const std::vector<std::string>& mod_order) {
    json document = json::object();
    document["enabled_mods"] = enabled_mods;
    document["latest_game_mode"] = latest_game_mode_id;
    document["mod_order"] = mod_order;
    return save_file_with_backup(path, document.dump(4));
}

} // namespace dideve::mods
