/*
 * Requests to switch texture packs on or off are queued as actions and later turned into an
 * ordered list of replacement directories. The enable, disable and update functions only enqueue;
 * check_texture_pack_actions drains the queue and is where the sets of mod ids change. A pack is
 * active when its id is in the enabled set and not in the secondary-disabled set. The second set
 * follows a config option of the mod itself, which can thus switch a pack off while the mod stays
 * enabled.
 */
#include <dideveui/texture_packs.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/mods/mod_context.hpp>
#include <dideve/mods/mod_handle.hpp>
#include <dideve/mods/mod_runtime.hpp>

#include <concurrentqueue/concurrentqueue.h>

#include <algorithm>

namespace dideveui::renderer {

namespace {

// One queue for the whole run: actions queued before the renderer exists
// wait for the first display list.
moodycamel::ConcurrentQueue<TexturePackAction>& texture_pack_action_queue() {
    // The static is built on first use, so callers need no setup order. 1024 is only a starting
    // size, since enqueue allocates more room when needed.
    static moodycamel::ConcurrentQueue<TexturePackAction> queue(1024);
    return queue;
}

void queue_action(TexturePackAction&& action) { texture_pack_action_queue().enqueue(std::move(action)); }

// The option may be a Bool or an Enum with exactly two choices. The type is tested first because
// std::get would throw on a variant that holds something else.
bool has_accepted_form(const dideve::config::ConfigOption& option) {
    if (option.type == dideve::config::ConfigOptionType::Bool) {
        return true;
    }
    return option.type == dideve::config::ConfigOptionType::Enum &&
           std::get<dideve::config::ConfigOptionEnum>(option.variant).options.size() == 2;
}

} // namespace

void enable_texture_pack(dideve::mods::ModContext& context, const dideve::mods::ModHandle& mod) {
    const std::string& mod_id = mod.manifest.mod_id;
    // Queued before the option is looked at, so a mod without the option, or with one of an
    // unusable form, still gets its pack enabled.
    queue_action(TexturePackEnableAction{mod_id});

    const dideve::config::ConfigSchema& schema = context.get_mod_config_schema(mod_id);
    const auto found = schema.options_by_id.find(special_option_texture_pack_enabled);
    if (found == schema.options_by_id.end()) {
        return;
    }
    const dideve::config::ConfigOption& option = schema.options[found->second];
    if (!has_accepted_form(option)) {
        return;
    }
    const dideve::config::ConfigValueVariant value =
        context.get_mod_config_value(mod_id, special_option_texture_pack_enabled);
    bool on = false;
    // For an Enum, choice 0 means off and choice 1 means on. A stored value of an unexpected type
    // makes get_if return null and counts as off.
    if (option.type == dideve::config::ConfigOptionType::Enum) {
        const uint32_t* choice = std::get_if<uint32_t>(&value);
        on = choice != nullptr && *choice != 0;
    } else {
        const bool* flag = std::get_if<bool>(&value);
        on = flag != nullptr && *flag;
    }
    // One of the two actions is sent in either case, so a state left from an earlier run of the
    // mod is overwritten.
    if (on) {
        queue_action(TexturePackSecondaryEnableAction{mod_id});
    } else {
        queue_action(TexturePackSecondaryDisableAction{mod_id});
    }
}

void disable_texture_pack(const dideve::mods::ModHandle& mod) {
    queue_action(TexturePackDisableAction{mod.manifest.mod_id});
}

// This action alters neither set, but its arrival alone makes check_texture_pack_actions rebuild
// and return the list.
void trigger_texture_pack_update() { queue_action(TexturePackUpdateAction{}); }

void secondary_enable_texture_pack(const std::string& mod_id) {
    queue_action(TexturePackSecondaryEnableAction{mod_id});
}

void secondary_disable_texture_pack(const std::string& mod_id) {
    queue_action(TexturePackSecondaryDisableAction{mod_id});
}

// An option with the special id but the wrong form is refused like any other option. The message
// box appears only when show_errors is set.
bool is_texture_pack_enable_config_option(const dideve::config::ConfigOption& option, bool show_errors) {
    if (option.id != special_option_texture_pack_enabled) {
        return false;
    }
    if (has_accepted_form(option)) {
        return true;
    }
    if (show_errors) {
        const std::string ending = option.type == dideve::config::ConfigOptionType::Enum
                                       ? "), but the config option doesn't have exactly 2 values."
                                       : "), but the config option is not an enum.";
        const std::string text =
            "Mod has the special config option id for enabling an HD texture pack (\"" + option.id + "\"" + ending;
        message_box(text.c_str());
    }
    return false;
}

ModQueries live_mod_queries() {
    return {[](const std::string& mod_id) { return dideve::mods::get_mod_order_index(mod_id); },
            [](const std::string& mod_id) { return dideve::mods::get_mod_filename(mod_id); }};
}

// Returns nullopt when no action was waiting, and a list otherwise. An empty list is a real
// result, meaning that no pack is active any more.
std::optional<std::vector<Lantern::ReplacementDirectory>>
TexturePackSets::check_texture_pack_actions(const ModQueries& queries) {
    bool changed = false;
    TexturePackAction action;
    // Actions queued by one thread come out in the order they went in, so an enable followed by a
    // disable ends as disabled. The queue promises no order between different threads.
    while (texture_pack_action_queue().try_dequeue(action)) {
        changed = true;
        std::visit(
            [this](auto& taken) {
                using Kind = std::decay_t<decltype(taken)>;
                if constexpr (std::is_same_v<Kind, TexturePackEnableAction>) {
                    enabled_texture_packs.insert(taken.mod_id);
                } else if constexpr (std::is_same_v<Kind, TexturePackDisableAction>) {
                    enabled_texture_packs.erase(taken.mod_id);
                } else if constexpr (std::is_same_v<Kind, TexturePackSecondaryEnableAction>) {
                    secondary_disabled_texture_packs.erase(taken.mod_id);
                } else if constexpr (std::is_same_v<Kind, TexturePackSecondaryDisableAction>) {
                    secondary_disabled_texture_packs.insert(taken.mod_id);
                }
            },
            action);
    }
    if (!changed) {
        return std::nullopt;
    }
    std::vector<std::pair<uint64_t, std::string>> active;
    for (const std::string& mod_id : enabled_texture_packs) {
        if (!secondary_disabled_texture_packs.contains(mod_id)) {
            active.emplace_back(uint64_t(queries.order_index(mod_id)), mod_id);
        }
    }
    // Higher order indexes come first: packs at 0, 2 and 1 are listed as 2, 1, 0. Packs with equal
    // indexes keep the order in which they were collected.
    std::stable_sort(active.begin(), active.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Lantern::ReplacementDirectory> sources;
    for (const auto& [order, mod_id] : active) {
        sources.emplace_back(queries.filename(mod_id), std::string());
    }
    return sources;
}

} // namespace dideveui::renderer
