/*
 * Applies one graphics option by key and value. The renderer's options go through a copy of its
 * configuration, which change_field edits and set_graphics_option then puts in force; the "dsmax"
 * limit goes to the neighbours instead.
 */
#include "live_command_parts.hpp"

#include <divederirid/renderer.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace divederirid::renderer;

// Each option changes one field of a copy of the current configuration;
// false for a key that names no field.
bool change_field(GraphicsConfig& config, const std::string& key, const std::string& value) {
    // An unknown value isn't refused but selects the last choice of its option: "res=4x" gives
    // Auto and "msaa=8" gives None.
    if (key == "ar") {
        config.ar_option = value == "Original" ? AspectRatio::Original : AspectRatio::Expand;
    } else if (key == "hr") {
        config.hr_option = value == "Original" ? HUDRatioMode::Original
                           : value == "Full"   ? HUDRatioMode::Expand
                                               : HUDRatioMode::Clamp16x9;
    } else if (key == "rr") {
        config.rr_option = value == "Original" ? RefreshRate::Original
                           : value == "Manual" ? RefreshRate::Manual
                                               : RefreshRate::Display;
    } else if (key == "rr_manual") {
        // atoi gives 0 for text that isn't a number.
        config.rr_manual_value = std::atoi(value.c_str());
    } else if (key == "res") {
        config.res_option = value == "Original" ? Resolution::Original
                            : value == "2x"     ? Resolution::Original2x
                                                : Resolution::Auto;
    } else if (key == "msaa") {
        config.msaa_option = value == "2"   ? Antialiasing::MSAA2X
                             : value == "4" ? Antialiasing::MSAA4X
                                            : Antialiasing::None;
    } else {
        return false;
    }
    return true;
}

} // namespace

void quarn::set_graphics_option(const DevNeighbours& neighbours, const std::string& key, const std::string& value) {
    // Handled first because it is no field of GraphicsConfig, and change_field would report it as
    // unknown.
    if (key == "dsmax") {
        const int limit = std::atoi(value.c_str());
        neighbours.set_ds_res_max(limit);
        std::fprintf(stderr, "[dev] gfx dsmax=%d\n", limit);
        return;
    }
    // Starting from the current configuration keeps the other options as they are; an unknown key
    // returns before anything is set.
    GraphicsConfig config = get_graphics_config();
    if (!change_field(config, key, value)) {
        std::fprintf(stderr, "[dev] unknown gfx key '%s'\n", key.c_str());
        return;
    }
    set_graphics_config(config);
    std::fprintf(stderr, "[dev] gfx %s=%s\n", key.c_str(), value.c_str());
}
