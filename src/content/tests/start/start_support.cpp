/*
 * Supplies the start tests with two settings, a file count in console RAM, and lookups from
 * franchise codes to teams, slots and art ids. Both setters go through one lookup that registers
 * the "rules" tab when it finds none, so no test has to set it up first. The team lookups depend
 * on the store's franchises, so build_store_with_franchises comes before them.
 */
#include "start_support.hpp"
#include "../overlay/overlay_console.hpp"
#include "game_start.hpp"

#include <content/active_pack.hpp>
#include <content/game_files.hpp>
#include <content/overlay_hooks.hpp>

#include <dideveui/config_modal.hpp>
#include <divederirid/context.hpp>

#include <boot/names.hpp>

#include <algorithm>

namespace content_test {

namespace {

dideve::config::Config& rules() {
    if (dideve::config::Config* found = dideveui::config::find_config("rules"))
        return *found;
    dideve::config::Config& config = dideveui::config::create_config_tab("Rules", "rules", false);
    config.add_bool_option("uniform_picker", "Uniform Picker", "", true);
    config.add_enum_option("cpu_uniforms", "Unpicked Uniforms", "",
                           {{1, "current", "2026"}, {0, "default", "1999"}, {2, "surprise", "Random"}}, 1);
    return config;
}

} // namespace

void set_unpicked(int mode) { rules().update_option_value("cpu_uniforms", static_cast<uint32_t>(mode)); }

void set_uniform_picker(bool on) { rules().update_option_value("uniform_picker", on); }

void put_ram_file_count(velmor_test::ConsoleRam& ram, uint32_t count) {
    // A free place of RAM for the table's header.
    constexpr uint32_t header = dideve::memory::console_base + 0x100000;
    // The fixed word points to the header, and the count sits 12 bytes into it.
    ram.write_word(boot::fs_header, header);
    ram.write_word(header + 12, count);
}

void build_store_with_franchises() {
    build_store();
    // The static runs this first load once per program, however often the store is rebuilt.
    static const bool loaded = [] {
        velmor_test::ConsoleRam first;
        load_front_end(first);
        return true;
    }();
    (void)loaded;
}

int team_index(const std::string& code) {
    const std::vector<std::string> codes = quarn::team_franchises();
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? -1 : static_cast<int>(found - codes.begin());
}

int slot_of_team(int team) {
    for (int slot = 0; slot < 32; ++slot) {
        if (quarn::team_of_slot(slot) == team)
            return slot;
    }
    return -1;
}

// An id is the file index plus one: index 40 gives 41, and an unknown name, index -1, gives 0.
uint16_t art_of(const std::string& name) { return static_cast<uint16_t>(quarn::fs_file_index(name) + 1); }

} // namespace content_test
