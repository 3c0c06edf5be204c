// Mods' texture packs changing while the game runs. The mod system and the
// mod menu queue small actions from any thread; the renderer context
// drains them on the graphics thread before each display list, so the
// renderer's replacement sources change only between frames.
#pragma once

#include <dideve/config/config_option.hpp>

#include <lantern/textures/lantern_replacement_map.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace dideve::mods {
class ModContext;
class ModHandle;
} // namespace dideve::mods

namespace dideveui::renderer {

// The option id by which a mod's configuration declares its texture-pack
// switch: a Bool option, or an Enum option of two choices (0 is off).
inline const std::string special_option_texture_pack_enabled = "_dideve_texture_pack_enabled";

struct TexturePackEnableAction {
    std::string mod_id;
};
struct TexturePackDisableAction {
    std::string mod_id;
};
struct TexturePackSecondaryEnableAction {
    std::string mod_id;
};
struct TexturePackSecondaryDisableAction {
    std::string mod_id;
};
// The mod order changed.
struct TexturePackUpdateAction {};

using TexturePackAction =
    std::variant<TexturePackEnableAction, TexturePackDisableAction, TexturePackSecondaryEnableAction,
                 TexturePackSecondaryDisableAction, TexturePackUpdateAction>;

// Any thread; none waits for another. Enabling also queues the state of
// the mod's own texture-pack switch.
void enable_texture_pack(dideve::mods::ModContext& context, const dideve::mods::ModHandle& mod);
void disable_texture_pack(const dideve::mods::ModHandle& mod);
void trigger_texture_pack_update();
void secondary_enable_texture_pack(const std::string& mod_id);
void secondary_disable_texture_pack(const std::string& mod_id);

// Whether the option is the texture-pack switch in an accepted form; a
// misdeclared one is reported in a message box when asked to.
bool is_texture_pack_enable_config_option(const dideve::config::ConfigOption& option, bool show_errors);

// What the mod system answers about a mod: its place in the user's order
// (all ones for an unknown id) and its file or folder.
struct ModQueries {
    std::function<std::size_t(const std::string&)> order_index;
    std::function<std::filesystem::path(const std::string&)> filename;
};
ModQueries live_mod_queries();

// The renderer context's record of which packs are active: enabled and not
// switched off by the mod's own option.
class TexturePackSets {
public:
    // Drains the queue. Null when nothing was queued; otherwise the active
    // packs' sources, the mod latest in the user's order first.
    std::optional<std::vector<Lantern::ReplacementDirectory>> check_texture_pack_actions(const ModQueries& queries);

    std::set<std::string> enabled_texture_packs;
    std::set<std::string> secondary_disabled_texture_packs;
};

} // namespace dideveui::renderer
