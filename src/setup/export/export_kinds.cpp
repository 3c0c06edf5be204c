/*
 * Turns a kind into settings of the ten extras: a kind lists just what it leaves out, and
 * export_preset_values writes only the options that differ from that.
 */
#include "export_kinds.hpp"

#include <setup/export_rom.hpp>

#include <dideveui/config_modal.hpp>

#include <algorithm>
#include <string>
#include <variant>

namespace quarn {

bool export_applying = false;

// The lists are static, so the returned span stays valid after the call.
std::span<const std::string_view> cart::extras_off(uint32_t kind) {
    static constexpr std::string_view lite_arcade[] = {"export_season", "export_opponent"};
    static constexpr std::string_view lite_season[] = {"export_uniforms", "export_opponent"};
    static constexpr std::string_view original[] = {"export_teams32", "export_season", "export_uniforms",
                                                    "export_picker"};
    switch (kind) {
    case 3:
        return lite_arcade;
    case 1:
        return lite_season;
    case 4:
        return original;
    default:
        return {};
    }
}

void export_preset_values(uint32_t kind) {
    // The custom kind keeps the extras as they stand; without this return, its empty list would
    // turn all ten on.
    if (kind == cart::custom_kind)
        return;
    dideve::config::Config& options = dideveui::config::get_config("export");
    const std::span<const std::string_view> off = cart::extras_off(kind);
    for (std::string_view key : cart::extra_keys) {
        const bool wanted = std::find(off.begin(), off.end(), key) == off.end();
        const std::string name(key);
        if (std::get<bool>(options.get_option_value(name)) != wanted)
            options.update_option_value(name, wanted);
    }
}

} // namespace quarn
