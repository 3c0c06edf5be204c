#include "export_writer.hpp"
#include "boot_checksum.hpp"
#include "cart_image.hpp"
#include "cart_announcer.hpp"
#include "cart_picker.hpp"
#include "cart_rules.hpp"
#include "cart_teams32.hpp"
#include "season_image.hpp"
#include "export_file.hpp"
#include "export_names.hpp"
#include "export_neighbours.hpp"
#include "export_teams.hpp"

#include <dideve/host_io.hpp>
#include <setup/export_rom.hpp>

#include <content/active_pack.hpp>
#include <content/content_dirs.hpp>
#include <dideve/config_path.hpp>
#include <content/game_files.hpp>
#include <content/overlay_hooks.hpp>
#include <content/team_tables.hpp>
#include <content/uniform_sets.hpp>
#include <dideve/rom.hpp>
#include <dideveui/config_modal.hpp>
#include <quarn/platform.hpp>
#include <ui/house_rules.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <system_error>
#include <variant>

namespace quarn::cart {
namespace {

using teamdata::Store;
using teamdata::Team;

constexpr int game_teams = 31;
constexpr int cart_teams = 32;

// The running game's line-ups go back on every way out of an export,
// thrown ones included, so that the game never keeps the export's.
class RostersLaid {
public:
    explicit RostersLaid(int kind) { export_neighbours().export_rosters(kind); }
    ~RostersLaid() { export_neighbours().export_rosters(-1); }
    RostersLaid(const RostersLaid&) = delete;
    RostersLaid& operator=(const RostersLaid&) = delete;
};

uint32_t option_kind(const dideve::config::Config& options, const std::string& key) {
    return std::get<uint32_t>(options.get_option_value(key));
}

bool option_on(const dideve::config::Config& options, const std::string& key) {
    return std::get<bool>(options.get_option_value(key));
}

// The front-end overlay as the game loads it, with the hook that builds the
// team store on its first load and lays the rosters on it.
void load_front_end(uint8_t* scratch, std::span<const uint8_t> image) {
    const CodeSegment& front_end = code_segments[front_end_segment];
    load_segment(scratch, image, front_end);
    export_front_end_loaded(scratch);
}

// The store is copied in one hold, so that the game thread's rebuilds never
// leave the export half of one state and half of another.
bool copy_teams(Store& out, int n) {
    const teamdata::StoreView view = teamdata::store();
    if (static_cast<int>(view->teams.size()) < n)
        return false;
    out.teams.assign(view->teams.begin(), view->teams.begin() + n);
    out.clash.assign(static_cast<std::size_t>(n), std::vector<bool>(static_cast<std::size_t>(n)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            out.clash[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = view->clashes(i, j);
    return true;
}

void write_segments(std::vector<uint8_t>& image, uint8_t* scratch, const Store& teams, bool teams32) {
    for (std::size_t index = 0; index < std::size(code_segments); ++index) {
        const CodeSegment& segment = code_segments[index];
        load_segment(scratch, image, segment);
        teamdata::original::write(scratch, static_cast<teamdata::original::Segment>(index), teams);
        if (teams32 && index == 0)
            join_team_list(scratch);
        store_segment(image, scratch, segment);
    }
}

// The cartridge layout places the tables where the 32-team cartridge's
// block loads them; the game's own layout keeps them in the segments.
void write_team_tables(std::vector<uint8_t>& image, uint8_t* scratch, const Store& teams, bool teams32) {
    if (teams32) {
        const teamdata::original::CartLayout layout;
        write_segments(image, scratch, teams, teams32);
    } else {
        const teamdata::original::GameLayout layout;
        write_segments(image, scratch, teams, teams32);
    }
}

struct CartTeams {
    bool teams32;
    bool lean;
    std::vector<uint8_t> order;
    std::vector<std::string> abbreviations;
    // Found on the image as loaded, before the team data went in.
    std::vector<AddressSite> sites;
};

std::vector<std::string> abbreviations(const std::vector<Team>& teams) {
    std::vector<std::string> texts;
    for (const Team& team : teams)
        texts.emplace_back(team.abbr.begin(), std::find(team.abbr.begin(), team.abbr.end(), 0));
    return texts;
}

// The extras that change the game's code, in the order their texts are
// listed: the moved tables and the season engine, the rules, then team
// select. Returns where the 32-team table block went.
std::size_t add_extras(std::vector<uint8_t>& image, const dideve::config::Config& options, const CartTeams& cart,
                       const std::vector<uint8_t>& block, std::vector<std::string>& features) {
    std::size_t block_offset = 0;
    bool season_in = false;
    if (cart.teams32) {
        block_offset = move_team_tables(image, cart.sites, cart.lean, block);
        season_in = option_on(options, "export_season") &&
                    install_cart_season(image, season_engine(cart.lean), pack_season(), team_franchises());
    }
    const RulesChoice choice{option_on(options, "export_rumble"),  option_on(options, "export_clock"),
                             option_on(options, "export_realism"), option_on(options, "export_codes"),
                             option_on(options, "export_home"),    option_on(options, "export_opponent")};
    install_rules(image, choice, export_rules(), cart.abbreviations, export_venue, features);
    if (!cart.teams32) {
        if (install_team_order_31(image, cart.order))
            features.push_back("team select A-Z");
        return block_offset;
    }
    install_team_order_32(image, block_offset, cart.order);
    features.push_back("Houston");
    if (season_in)
        features.push_back(cart.lean ? "the 2026 season (32 teams, 8 divisions; no Expansion Pak needed)"
                                     : "the 2026 season (32 teams, 8 divisions; with an Expansion Pak)");
    features.push_back("team select A-Z");
    return block_offset;
}

// The sets are read of the running game, held still meanwhile.
int add_uniform_picker(std::vector<uint8_t>& image, const PickerTeams& teams) {
    int total = 0;
    if (!export_neighbours().with_game_parked([&](uint8_t* rdram) { total = install_picker(image, rdram, teams); }))
        std::fprintf(stderr, "[export] the game didn't hold still for its uniform sets: no uniform picker\n");
    return total;
}

// The content roots' in their order, then the app folder's, which wins.
std::vector<std::filesystem::path> announcer_folders() {
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& root : content_dirs())
        folders.push_back(root / "announcer");
    folders.push_back(dideve::get_config_path() / "announcer");
    return folders;
}

void store_checksum(std::vector<uint8_t>& image) {
    const BootChecksum checksum = boot_checksum(image);
    write_word(image, crc1_offset, checksum.crc1);
    write_word(image, crc2_offset, checksum.crc2);
}

// A forced folder (tests, scripts) is read once, like the rest of the
// program's environment.
const char* forced_folder() {
    static const char* const folder = std::getenv("QUARN_EXPORT_DIR");
    return folder;
}

std::filesystem::path export_folder() {
    const char* forced = forced_folder();
    std::filesystem::path folder = forced != nullptr ? std::filesystem::path(forced) : downloads_folder();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::tm local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local = dideve::host_io::local_time(now);
    return local;
}

} // namespace

std::string export_now(std::string& message, std::filesystem::path& written) {
    const dideve::config::Config* options = dideveui::config::find_config("export");
    if (options == nullptr)
        return "the export settings aren't registered";
    const RostersLaid rosters(static_cast<int>(option_kind(*options, "export_rosters")));

    const std::span<const uint8_t> rom = dideve::get_rom();
    if (rom.size() < segments_end)
        return "the game's ROM isn't loaded";
    std::vector<uint8_t> image(rom.begin(), rom.end());

    std::optional<std::vector<AddressSite>> sites;
    if (option_on(*options, "export_teams32"))
        sites = teams32_check(image);
    const bool every_set = option_on(*options, "export_uniforms");
    const uint32_t file_list_count = keep_file_list(image, fs_cart_count(every_set ? 2 : 1));

    const auto scratch = std::make_unique<uint8_t[]>(scratch_size);
    load_front_end(scratch.get(), image);
    // The 32nd team goes in only when the store has one: the game's own
    // 1999 teams export as 31.
    Store teams;
    const bool teams32 = sites.has_value() && copy_teams(teams, cart_teams);
    if (!teams32 && !copy_teams(teams, game_teams))
        return "the teams aren't loaded";
    const bool lean = teams32 && option_on(*options, "export_season") && !every_set;
    std::vector<Team> exported = teams.teams;
    PickerTeams picker{{}, file_list_count, teams32, 0, uniform_set_count, uniform_set_parts};
    for (const Team& team : exported)
        picker.base.push_back(team.uniform);
    const int in_2026_uniforms = export_neighbours().uniform_export_2026(exported);
    fold_skin_shades(exported);
    const std::vector<uint8_t> order = team_select_order(exported);
    teams.set_all(std::move(exported), std::move(teams.clash));
    write_team_tables(image, scratch.get(), teams, teams32);

    ExportSummary summary;
    const CartTeams cart{teams32, lean, order, abbreviations(teams.teams), sites.value_or(std::vector<AddressSite>{})};
    picker.block_offset =
        add_extras(image, *options, cart, teams32 ? table_block(scratch.get(), teams.clash) : std::vector<uint8_t>{},
                   summary.features);
    if (option_on(*options, "export_picker"))
        summary.uniform_sets = add_uniform_picker(image, picker);
    add_announcer_files(image, announcer_folders(), summary.features);

    store_checksum(image);
    fill_to_megabyte(image);

    summary.file_name = image_file_name(option_kind(*options, "export_preset"), local_now());
    summary.image_bytes = image.size();
    summary.teams_in_2026_uniforms = in_2026_uniforms;
    const std::filesystem::path path = export_folder() / summary.file_name;
    if (std::string error = write_image_file(path, image); !error.empty())
        return error;

    std::fprintf(stderr, "[export] cart uniform picker: %d sets\n", summary.uniform_sets);
    message = result_message(summary);
    std::fprintf(stderr, "[export] %s (%zu bytes, %d teams in 2026 uniforms)\n", path.string().c_str(), image.size(),
                 in_2026_uniforms);
    written = path;
    if (forced_folder() == nullptr)
        reveal_in_file_browser(path);
    return {};
}

} // namespace quarn::cart
