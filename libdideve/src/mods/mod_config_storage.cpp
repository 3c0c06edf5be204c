// Each mod's option values, and the save thread: the only writer of the
// per-mod configuration files and of "mods.json". Changes are posted to it
// as messages; it gathers a burst of them and writes each file once, about
// a second after the last change, never holding a lock while it writes.
#include <dideve/mods/mod_context.hpp>

#include "mods/mods_list_file.hpp"

#include <nlohmann/json.hpp>

#include <chrono>

namespace dideve::mods {

namespace {

// How long a burst of changes may pause before it is written.
constexpr std::chrono::microseconds gather_timeout{1000000};

} // namespace

void ModContext::set_mod_config_value(std::size_t mod_index, const std::string& option_id,
                                      const config::ConfigValueVariant& value) {
    if (mod_index >= opened_mods.size()) {
        return;
    }
    {
        std::lock_guard lock(config_mutex);
        opened_mods[mod_index].config.set_option_value(option_id, value);
    }
    save_queue.enqueue(ModConfigQueueSaveMod{opened_mods[mod_index].manifest.mod_id});
}

void ModContext::set_mod_config_value(const std::string& mod_id, const std::string& option_id,
                                      const config::ConfigValueVariant& value) {
    if (const auto found = opened_mods_by_id.find(mod_id); found != opened_mods_by_id.end()) {
        set_mod_config_value(found->second, option_id, value);
    }
}

config::ConfigValueVariant ModContext::get_mod_config_value(std::size_t mod_index, const std::string& option_id) const {
    if (mod_index >= opened_mods.size()) {
        return {};
    }
    std::lock_guard lock(config_mutex);
    return opened_mods[mod_index].config.get_option_value(option_id);
}

config::ConfigValueVariant ModContext::get_mod_config_value(const std::string& mod_id,
                                                            const std::string& option_id) const {
    const auto found = opened_mods_by_id.find(mod_id);
    return found == opened_mods_by_id.end() ? config::ConfigValueVariant{}
                                            : get_mod_config_value(found->second, option_id);
}

config::Config* ModContext::get_mod_config(const std::string& mod_id) {
    ModHandle* mod = find_opened_mod(mod_id);
    return mod == nullptr ? nullptr : &mod->config;
}

const config::ConfigSchema& ModContext::get_mod_config_schema(const std::string& mod_id) const {
    const ModHandle* mod = find_opened_mod(mod_id);
    return mod == nullptr ? empty_schema : mod->config.get_config_schema();
}

void ModContext::handle_save_message(const ModConfigQueueMessage& message,
                                     std::unordered_set<std::string>& pending_mods, bool& save_mods_list, bool& stop) {
    if (const auto* save_mod = std::get_if<ModConfigQueueSaveMod>(&message)) {
        pending_mods.insert(save_mod->mod_id);
    } else if (std::holds_alternative<ModConfigQueueEnd>(message)) {
        stop = true;
    } else {
        save_mods_list = true;
    }
}

void ModContext::dirty_mod_configuration_thread_process() {
    std::unordered_set<std::string> pending_mods;
    bool stop = false;
    while (!stop) {
        bool save_mods_list = false;
        ModConfigQueueMessage message;
        save_queue.wait_dequeue(message);
        handle_save_message(message, pending_mods, save_mods_list, stop);
        while (!stop && save_queue.wait_dequeue_timed(message, gather_timeout)) {
            handle_save_message(message, pending_mods, save_mods_list, stop);
        }
        if (stop) {
            break;
        }

        // Snapshots under the locks; the files are written without them.
        std::vector<std::pair<std::string, nlohmann::json>> snapshots;
        std::string latest_game_mode;
        std::unordered_set<std::string> enabled;
        std::vector<std::string> order;
        std::filesystem::path list_path;
        {
            std::lock_guard lock(context_mutex);
            for (const std::string& mod_id : pending_mods) {
                ModHandle* mod = find_opened_mod(mod_id);
                if (mod != nullptr) {
                    std::lock_guard config_lock(config_mutex);
                    snapshots.emplace_back(mod_id, mod->config.get_json_config());
                }
            }
            pending_mods.clear();
            // Before the runtime has named the app folder there is no list
            // to write: a path-less save would land in the working folder.
            save_mods_list = save_mods_list && !mods_config_path.empty();
            if (save_mods_list) {
                list_path = mods_config_path;
                latest_game_mode = latest_game_mode_id;
                enabled = enabled_mods;
                for (const std::size_t index : mod_order) {
                    order.push_back(opened_mods[index].manifest.mod_id);
                }
            }
        }
        // A scan may close the mods meanwhile: each file is written through
        // a configuration of its own, named like the mod's.
        for (const auto& [mod_id, document] : snapshots) {
            config::Config writer;
            writer.set_id(mod_id);
            writer.save_config_json(document);
        }
        if (save_mods_list) {
            save_mods_config(list_path, latest_game_mode, enabled, order);
        }
    }
}

} // namespace dideve::mods
