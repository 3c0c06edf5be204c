/*
 * Builds the plain text that describes this installation for a problem report: version, system,
 * graphics, ROM, rosters, controllers and folders. debug_info joins the pieces from the helpers
 * and the product's services, and the same text goes into the saved log package as its first
 * entry.
 */
#include <ui/services.hpp>
#include <ui/support_files.hpp>

#include <dideve/file_read.hpp>
#include <dideve/version.hpp>
#include <divederirid/renderer.hpp>
#include <velmor/build_info.hpp>
#include "app_folder.hpp"
#include "system_description.hpp"

#include <SDL.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

namespace quarn {
namespace {

std::string controllers_line() {
    std::string line = "Controllers:";
    bool any = false;
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        // Joysticks that SDL doesn't know as game controllers are left out, so a machine with only
        // such devices gets "Controllers: none".
        if (!SDL_IsGameController(i))
            continue;
        const char* name = SDL_GameControllerNameForIndex(i);
        line += any ? ", " : " ";
        line += name != nullptr ? name : "unknown";
        any = true;
    }
    return line + (any ? "\n" : " none\n");
}

// The folder as the user would type it: a home prefix becomes "~".
std::string shown_folder() {
    const std::string path = app_folder().string();
    for (const char* variable : {"HOME", "USERPROFILE"}) {
        const char* home = std::getenv(variable);
        // A home of one character, such as "/", is skipped: it would match every absolute path and
        // turn /opt/app into ~opt/app.
        if (home == nullptr || std::string_view(home).size() < 2)
            continue;
        // With HOME set to /home/user, /home/user/data becomes ~/data. The first variable that
        // matches wins; if neither does, the full path is shown.
        if (path.starts_with(home))
            return "~" + path.substr(std::string_view(home).size());
    }
    return path;
}

std::string graphics_line() {
    const divederirid::renderer::GraphicsApi api = divederirid::renderer::running_graphics_api();
    // Auto as the running API is taken to mean that no renderer has started yet.
    if (api == divederirid::renderer::GraphicsApi::Auto)
        return "Graphics API: not started\n";
    return "Graphics API: " + divederirid::renderer::get_graphics_api_name(api) + "\n";
}

} // namespace

std::string debug_info() {
    const ProductUiServices& services = product_ui_services();
    const std::string rom = services.stored_rom_display_name();
    const std::string pack = services.active_pack_id();
    const std::string folder = shown_folder();
    // An empty ROM name or pack id gets words of its own, so no line is left without a value.
    return "Velmor " + dideve::get_project_version().to_string() + " (build " + velmor::build::number_text + ", " +
           velmor::build::revision + ")\n" + system_description() + graphics_line() +
           "ROM: " + (rom.empty() ? "not a known release (or none loaded)" : rom) + "\n" +
           "Rosters: " + (pack.empty() ? "the ROM's own" : pack) + "\n" +
           "Roster updates: " + services.rosters_status() + "\n" + controllers_line() + "App folder: " + folder + "\n" +
           "Log: " + folder + "/quarn.log (attach it to the report)\n";
}

} // namespace quarn
