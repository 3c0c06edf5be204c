// Which opened mods are active and in which order: enabling with the mods
// an enabled mod requires, the mods list read after each scan, reordering,
// the latest game mode, and the per-mod step of the load pipeline that
// makes a mod's content active.
#include <dideve/mods/mod_context.hpp>

#include "mods/mods_list_file.hpp"

#include <algorithm>
#include <numeric>

namespace dideve::mods {

bool ModContext::is_deprecation_refused(const std::string& mod_id, const Version& version) const {
    return is_mod_deprecated(mod_id, version);
}

// Calls the callbacks in the order of the mod's content types and passes over types that
// registered none. Both the load step and a toggle at run time come through here.
void ModContext::run_on_enabled(const ModHandle& mod) {
    for (const ModContentTypeId id : mod.content_types) {
        if (content_types[id].on_enabled) {
            content_types[id].on_enabled(*this, mod);
        }
    }
}

// Goes through the content types in the same order as enabling, not in reverse, so a type's
// callback can't count on types later in the list still being active.
void ModContext::run_on_disabled(const ModHandle& mod) {
    for (const ModContentTypeId id : mod.content_types) {
        if (content_types[id].on_disabled) {
            content_types[id].on_disabled(*this, mod);
        }
    }
}

// Adds to `required` every mod that `mod_id` requires, directly or through
// the mods it requires, skipping optional dependencies and versions that are
// deprecated; each newly required opened mod's content is made active when
// `run_callbacks` is set.
void ModContext::add_required_mods(const std::string& mod_id, std::unordered_set<std::string>& required,
                                   bool run_callbacks) {
    // An explicit stack replaces recursion, and `required` doubles as the record of what was
    // visited. Each id is therefore queued at most once from a dependency, which ends the walk
    // even when mods require each other in a circle.
    std::vector<std::string> work{mod_id};
    while (!work.empty()) {
        const std::string current = std::move(work.back());
        work.pop_back();
        const ModHandle* mod = find_opened_mod(current);
        if (mod == nullptr) {
            continue;
        }
        for (const Dependency& dependency : mod->manifest.dependencies) {
            if (dependency.optional || required.contains(dependency.mod_id) ||
                is_deprecation_refused(dependency.mod_id, dependency.version)) {
                continue;
            }
            // The id is recorded even when no opened mod carries it, so the set may name mods that
            // aren't there. That is why its users look each id up again before touching a handle.
            required.insert(dependency.mod_id);
            work.push_back(dependency.mod_id);
            if (const ModHandle* required_mod = find_opened_mod(dependency.mod_id);
                run_callbacks && required_mod != nullptr) {
                run_on_enabled(*required_mod);
            }
        }
    }
}

// Works in two phases of the program's life: before the mods are loaded it only changes the sets,
// and afterwards it also runs the content callbacks. A refused request returns early, so it
// neither changes anything nor queues a save.
void ModContext::enable_mod(const std::string& mod_id, bool enabled, bool trigger_save) {
    std::lock_guard lock(context_mutex);
    const ModHandle* mod = find_opened_mod(mod_id);
    if (mod == nullptr) {
        return;
    }
    // Once mods are loaded, only a mod whose content types can all be toggled at run time, and
    // which targets the running game, may change state.
    if (mods_loaded() && (!mod->runtime_toggleable || !mod->targets_game(active_game))) {
        return;
    }
    if (is_deprecation_refused(mod_id, mod->manifest.version)) {
        return;
    }
    if (enabled) {
        // Only the first insertion counts: enabling a mod that is already enabled doesn't run its
        // callbacks a second time.
        if (enabled_mods.insert(mod_id).second) {
            if (mods_loaded()) {
                run_on_enabled(*mod);
            }
            // Passing the live set means mods that are already auto-enabled are skipped, so their
            // callbacks aren't run again.
            add_required_mods(mod_id, auto_enabled_mods, mods_loaded());
        }
    } else if (enabled_mods.erase(mod_id) != 0) {
        if (mods_loaded()) {
            run_on_disabled(*mod);
        }
        // A required mod may be shared, so it can't simply be dropped along with the mod that was
        // disabled. The set is rebuilt from the mods still enabled: if X and Y both require L,
        // disabling X keeps L because the walk from Y finds it again.
        std::unordered_set<std::string> still_required;
        for (const std::string& enabled_id : enabled_mods) {
            add_required_mods(enabled_id, still_required, false);
        }
        if (mods_loaded()) {
            for (const std::string& was_required : auto_enabled_mods) {
                const ModHandle* dropped = find_opened_mod(was_required);
                // What was required before and no longer is gets deactivated. The old set is still
                // needed for this comparison, so it is replaced only after the loop.
                if (!still_required.contains(was_required) && dropped != nullptr) {
                    run_on_disabled(*dropped);
                }
            }
        }
        auto_enabled_mods = std::move(still_required);
    }
    if (trigger_save) {
        save_queue.enqueue(ModConfigQueueSave{});
    }
}

bool ModContext::is_mod_enabled(const std::string& mod_id) const { return enabled_mods.contains(mod_id); }

bool ModContext::is_mod_auto_enabled(const std::string& mod_id) const { return auto_enabled_mods.contains(mod_id); }

// Settles the order under the lock, then enables mods after releasing it, because enable_mod takes
// the same lock for itself.
void ModContext::load_mods_config() {
    std::unordered_set<std::string> listed_enabled;
    std::vector<bool> listed;
    {
        std::lock_guard lock(context_mutex);
        std::vector<std::string> listed_order;
        parse_mods_config(mods_config_path, latest_game_mode_id, listed_enabled, listed_order);
        // Mods the file does not list come first, in opened order; the
        // listed ones follow in the file's order.
        const std::size_t count = opened_mods.size();
        std::vector<std::size_t> keys(count);
        std::iota(keys.begin(), keys.end(), std::size_t{0});
        listed.assign(count, false);
        for (std::size_t i = 0; i < listed_order.size(); i++) {
            if (const auto found = opened_mods_by_id.find(listed_order[i]); found != opened_mods_by_id.end()) {
                // Adding count puts every listed mod behind all unlisted ones. With A, B and C
                // opened as 0, 1 and 2 and a file listing C, A, the keys become A 4, B 1, C 3,
                // which gives the order B, C, A. An id the file repeats takes its last place, so
                // keys stay distinct and the sort has no ties.
                keys[found->second] = count + i;
                listed[found->second] = true;
            }
        }
        mod_order.resize(count);
        std::iota(mod_order.begin(), mod_order.end(), std::size_t{0});
        std::sort(mod_order.begin(), mod_order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        rebuild_mod_order_lookup();
    }
    for (std::size_t i = 0; i < listed.size(); i++) {
        const ModHandle& mod = opened_mods[i];
        // The default applies only to a mod the file doesn't mention; one that is listed but not
        // enabled was turned off and stays off. No save is asked for, since this state was just
        // read from the file.
        if ((!listed[i] && mod.is_enabled_by_default()) || listed_enabled.contains(mod.manifest.mod_id)) {
            enable_mod(mod.manifest.mod_id, true, false);
        }
    }
}

// Builds the inverse of mod_order, from mod index to position: an order of 2, 0, 1 gives the
// lookup 1, 2, 0. It has to run after every change of mod_order, or get_mod_order_index returns
// old positions.
void ModContext::rebuild_mod_order_lookup() {
    mod_order_lookup.assign(opened_mods.size(), SIZE_MAX);
    for (std::size_t position = 0; position < mod_order.size(); position++) {
        mod_order_lookup[mod_order[position]] = position;
    }
}

// `index` counts only the mods visible for the given game, so it isn't a position in mod_order
// itself; an empty game id makes all mods visible.
void ModContext::set_mod_index(const std::string& mod_game_id, const std::string& mod_id, std::size_t index) {
    std::lock_guard lock(context_mutex);
    std::size_t game_index = no_game;
    if (const auto game = registered_games.find(mod_game_id); game != registered_games.end()) {
        game_index = game->second;
    }
    const auto visible = [&](std::size_t mod_index) {
        return mod_game_id.empty() || opened_mods[mod_index].targets_game(game_index);
    };
    const auto found = opened_mods_by_id.find(mod_id);
    // A mod the game does not show has no place among the visible ones to
    // move to: the order stays as it is.
    if (found == opened_mods_by_id.end() || !visible(found->second)) {
        return;
    }
    const std::size_t moved = found->second;
    // The mod is taken out first, so `index` is counted in a list without it. With A, B, C, D
    // where B is hidden, moving D to 1 leaves A, B, C; C is the visible entry at 1, and the result
    // is A, B, D, C.
    std::erase(mod_order, moved);
    // Before the visible entry that now stands at `index`, or at the very
    // end when there are not that many.
    auto position = mod_order.end();
    std::size_t passed = 0;
    for (auto entry = mod_order.begin(); entry != mod_order.end(); ++entry) {
        if (!visible(*entry)) {
            continue;
        }
        if (passed == index) {
            position = entry;
            break;
        }
        passed++;
    }
    mod_order.insert(position, moved);
    rebuild_mod_order_lookup();
    // Runs after the lookup is rebuilt, so that the callbacks already see the new positions.
    for (const ModContentTypeId id : opened_mods[moved].content_types) {
        if (content_types[id].on_reordered) {
            content_types[id].on_reordered(*this);
        }
    }
    save_queue.enqueue(ModConfigQueueSave{});
}

std::size_t ModContext::get_mod_order_index(const std::string& mod_id) const {
    const auto found = opened_mods_by_id.find(mod_id);
    return found == opened_mods_by_id.end() ? SIZE_MAX : get_mod_order_index(found->second);
}

// A mod opened since the order was last rebuilt has no place in it yet.
std::size_t ModContext::get_mod_order_index(std::size_t mod_index) const {
    return mod_index < mod_order_lookup.size() ? mod_order_lookup[mod_index] : SIZE_MAX;
}

std::string ModContext::get_latest_game_mode_id() const {
    std::lock_guard lock(context_mutex);
    return latest_game_mode_id;
}

// The queued message carries no id, so the new value must be stored before it is sent.
void ModContext::set_latest_game_mode_id(const std::string& game_mode_id) {
    {
        std::lock_guard lock(context_mutex);
        latest_game_mode_id = game_mode_id;
    }
    save_queue.enqueue(ModConfigSetLatestGamemode{});
}

// Counts opened mods, whether or not they are loaded. A mod that is active only because another
// requires it counts as enabled, and an unregistered game gives 0.
std::size_t ModContext::game_mode_count(const std::string& mod_game_id, bool include_disabled) const {
    std::size_t game_index = no_game;
    if (!mod_game_id.empty()) {
        const auto game = registered_games.find(mod_game_id);
        if (game == registered_games.end()) {
            return 0;
        }
        game_index = game->second;
    }
    return static_cast<std::size_t>(std::count_if(opened_mods.begin(), opened_mods.end(), [&](const ModHandle& mod) {
        const std::string& id = mod.manifest.mod_id;
        return (mod_game_id.empty() || mod.targets_game(game_index)) &&
               (include_disabled || enabled_mods.contains(id) || auto_enabled_mods.contains(id)) &&
               mod.manifest.custom_gamemode;
    }));
}

// The version is tested before any callback runs, so a refused mod's content stays inactive;
// error_param then holds the version it needs. Addresses from an earlier load are cleared first.
ModLoadError ModContext::load_mod(ModHandle& mod, std::string& error_param) {
    mod.section_load_addresses.clear();
    if (version_lower_than(get_project_version(), mod.manifest.minimum_dideve_version)) {
        error_param = mod.manifest.minimum_dideve_version.to_string();
        return ModLoadError::DideveVersionTooOld;
    }
    run_on_enabled(mod);
    return ModLoadError::Good;
}

// Records the mod's index among the loaded code mods. A mod missing from loaded_mods_by_id is
// passed over, so its entry there has to exist before its content is made active.
void ModContext::on_code_mod_enabled(ModContext& context, const ModHandle& mod) {
    if (const auto loaded = context.loaded_mods_by_id.find(mod.manifest.mod_id);
        loaded != context.loaded_mods_by_id.end()) {
        context.loaded_code_mods.push_back(loaded->second);
    }
}

} // namespace dideve::mods
