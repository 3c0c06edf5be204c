// The Teams tab in the program's Settings window with the 2026 Season and
// an extra roster pack installed: sequences of menu input, each given once
// by the keyboard and once by a virtual game controller through the input
// mapping, change its options, which reach "season.json" when the window
// is closed by the same input; Original 1999 hides the options it does not
// use at once and they come back with Velmor; the Davezi Devo's Open button
// starts the server, which answers on loopback, and stays off; the player
// names' field takes typing, Return ends the editing, Escape leaves the
// field before it leaves Settings, the page keys turn the page, and the
// field shows its focus on its lit row.
#include "launcher_start_fixture.hpp"

#include <crew/roster_room.hpp>
#include <season/adv_mode.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/ui_modal.hpp>
#include <dideveui/ui_state.hpp>
#include <document/context.hpp>
#include <document/document.hpp>

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

using dideveui_test::Device;
using dideveui_test::Menu;
using dideveui_test::ui_frame;
using launcher_start::upper;

// The option rows of the tab by the names they show.
const std::vector<std::string> all_rows = {
    "Game", "Rosters", "Lineups", "Keep Rosters and Uniforms Up to Date", "Davezi Devo", "Season Mode", "Tiebreakers"};
const std::vector<std::string> original_rows = {"Game", "Tiebreakers"};

// Whether an element showing exactly `text` stands on the page, with every
// element above it shown.
bool shows(const doc::Element* element, const std::string& text) {
    for (const auto& child : element->children()) {
        if (child->is_text_node() || !child->is_visible())
            continue;
        if (upper(launcher_start::subtree_text(child.get())) == upper(text) || shows(child.get(), text))
            return true;
    }
    return false;
}

std::vector<std::string> rows_shown() {
    const doc::Element* page = dideveui::config::get_config_context_id().get_document();
    std::vector<std::string> shown;
    for (const std::string& row : all_rows)
        if (shows(page, row))
            shown.push_back(row);
    return shown;
}

// One request to the port on loopback; the answer's first line.
std::string status_line(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        ::send(socket, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char chunk[512];
        for (ssize_t n; answer.find("\r\n") == std::string::npos && (n = ::recv(socket, chunk, sizeof(chunk), 0)) > 0;)
            answer.append(chunk, static_cast<size_t>(n));
    }
    ::close(socket);
    return answer.substr(0, answer.find("\r\n"));
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Menu input, and where the tab's rows are checked between the inputs.
struct Step {
    std::vector<Menu> inputs;
    std::vector<std::string> rows_after = {}; // empty: not checked
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    // What "season.json" holds afterwards.
    std::vector<std::pair<std::string, nlohmann::json>> stored;
};

class TeamsTabStart : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-teams-tab-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        // The 2026 Season installed, and an extra roster pack beside it.
        write(folder_ / "paks" / "season2026" / "pak.json",
              R"({"format": "quarn-pak/1", "id": "season2026", "version": "2026.1"})");
        write(folder_ / "paks" / "season2026" / "packs" / "quarn2026" / "pack.json", R"({"format": "quarn-pack/2"})");
        write(folder_ / "packs" / "Legends" / "pack.json", R"({"format": "quarn-pack/2", "title": "Legends"})");
        ::setenv("QUARN_NO_BROWSER", "1", 1);
        ::setenv("QUARN_QUIET_NOTICES", "1", 1);
        // The program's start order: its services for the product's tabs,
        // the settings, then what they hide.
        quarn::install_product_ui_services();
        launcher_start::start_ui(folder_);
        quarn::original_settings_visibility();
        pad_ = std::make_unique<input_test::VirtualPad>();
        ui_frame();
        kept_ = season().get_config_storage();
    }
    void TearDown() override {
        pad_.reset();
        launcher_start::stop_ui();
        fs::remove_all(folder_);
    }

    static dideve::config::Config& season() { return dideveui::config::get_config("season"); }

    // Back to the settings as the program loaded them, saved.
    void restore() {
        for (const auto& [option_id, value] : kept_.value_map)
            season().update_option_value(option_id, value);
        season().save_config();
    }

    nlohmann::json stored() const {
        std::ifstream in(folder_ / "season.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }

    // Opens Settings on the Teams tab, gives the inputs, and leaves Settings
    // as a player does.
    void play(const Sequence& sequence, Device device) {
        dideveui::config::set_tab("season");
        dideveui::config::open();
        for (int frame = 0; frame < 6; ++frame)
            ui_frame();
        EXPECT_EQ(rows_shown(), all_rows) << "as the tab opens";
        for (const Step& step : sequence.steps) {
            for (const Menu input : step.inputs)
                dideveui_test::press_menu(input, device, *pad_);
            if (!step.rows_after.empty()) {
                EXPECT_EQ(rows_shown(), step.rows_after);
            }
        }
        // Back goes up to the tab, and from there closes Settings.
        dideveui_test::press_menu(Menu::Back, device, *pad_);
        dideveui_test::press_menu(Menu::Back, device, *pad_);
        ui_frame();
        EXPECT_FALSE(dideveui::config::get_config_modal()->is_open()) << "Back closes Settings";
    }

    fs::path folder_;
    std::unique_ptr<input_test::VirtualPad> pad_;
    dideve::config::ConfigStorage kept_;
};

// One test: the settings are registered once a process.
TEST_F(TeamsTabStart, MenuInputChangesTheOptionsWhichReachTheSettingsFileAndOpenStartsTheDaveziDevo) {
    using M = Menu;
    const std::vector<Sequence> sequences = {
        {"rosters: ROM's Own", {{{M::Down, M::Right, M::Right, M::Accept}}}, {{"rosters", "rom"}}},
        {"rosters: the extra pack", {{{M::Down, M::Right, M::Right, M::Right, M::Accept}}}, {{"rosters", "Legends"}}},
        {"lineups: Full Strength", {{{M::Down, M::Down, M::Right, M::Accept}}}, {{"lineups", "full"}}},
        {"Season Mode: Standard",
         {{{M::Down, M::Down, M::Down, M::Down, M::Down, M::Left, M::Accept}}},
         {{"season_mode", "Modern"}}},
        {"tiebreakers: Ostrel",
         {{{M::Down, M::Down, M::Down, M::Down, M::Down, M::Down, M::Right, M::Accept}}},
         {{"tiebreakers", "Ostrel"}}},
        // Original 1999 hides the options it does not use at once: the row
        // below the game is the tiebreakers'. Velmor again shows them.
        {"Original 1999, its tiebreakers, then Velmor and its rosters",
         {{{M::Right, M::Accept}, original_rows},
          {{M::Down, M::Right, M::Accept}},
          {{M::Up, M::Left, M::Accept}, all_rows},
          {{M::Down, M::Right, M::Right, M::Accept}}},
         {{"game", "new"}, {"tiebreakers", "Ostrel"}, {"rosters", "rom"}}},
        {"Original 1999 stays", {{{M::Right, M::Accept}, original_rows}}, {{"game", "original"}, {"rosters", "auto"}}},
    };
    for (const Sequence& sequence : sequences) {
        for (const Device device : dideveui_test::devices) {
            SCOPED_TRACE(std::string(sequence.name) + " by the " + dideveui_test::name_of(device));
            play(sequence, device);
            const nlohmann::json file = stored();
            for (const auto& [key, value] : sequence.stored)
                EXPECT_EQ(file.value(key, nlohmann::json()), value) << key << " in " << file.dump();
            restore();
        }
    }

    // The Davezi Devo's Open: the server starts, and a second press opens
    // the same one; the option is never left on.
    int port = 0;
    for (const Device device : dideveui_test::devices) {
        SCOPED_TRACE(dideveui_test::name_of(device));
        play({"Davezi Devo", {{{Menu::Down, Menu::Down, Menu::Down, Menu::Down, Menu::Accept}}}, {}}, device);
        ASSERT_NE(quarn::roster_room_port(), 0) << "the server runs";
        if (port != 0) {
            EXPECT_EQ(quarn::roster_room_port(), port) << "a second press opens the same server";
        }
        port = quarn::roster_room_port();
        EXPECT_EQ(status_line(port).rfind("HTTP/1.1 ", 0), 0u) << "the server answers on loopback";
        EXPECT_EQ(stored().value("roster_room", nlohmann::json()), false);
        EXPECT_EQ(season().get_option_value("roster_room"), dideve::config::ConfigValueVariant(false));
    }

    // The bracket's rows end the tab: from the tabs Up wraps to the last,
    // Show Standings, and four more reach the player names' field.
    dideveui::config::set_tab("season");
    dideveui::config::open();
    for (int frame = 0; frame < 6; ++frame)
        ui_frame();
    doc::Context& window = *dideveui::get_launcher_context_id().get_document()->owning_context();
    for (int up = 0; up < 6; ++up)
        dideveui_test::press_key(SDLK_UP);
    const doc::Element* field = window.focus_element();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->tag(), "input") << "the player names' field";
    const auto border = [&] { return field->computed().border_color[0]; };
    EXPECT_NE(border(), field->parent()->computed().background_color) << "the focus shows on the lit row";
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof(typed.text.text), "SAM, JO");
    SDL_PushEvent(&typed);
    ui_frame();
    EXPECT_EQ(std::get<std::string>(dideveui::config::get_config("party").get_option_value("names")), "SAM, JO");
    dideveui_test::press_key(SDLK_RETURN);
    dideveui_test::press_key(SDLK_ESCAPE);
    ui_frame();
    EXPECT_FALSE(dideveui::is_context_shown(dideveui::config::get_config_context_id()))
        << "after Return ended the typing, Escape leaves Settings";
    dideveui::config::open();
    for (int frame = 0; frame < 6; ++frame)
        ui_frame();
    for (int up = 0; up < 6; ++up)
        dideveui_test::press_key(SDLK_UP);
    ASSERT_EQ(window.focus_element()->tag(), "input");
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof(typed.text.text), ", PAT");
    SDL_PushEvent(&typed);
    ui_frame();
    dideveui_test::press_key(SDLK_ESCAPE);
    EXPECT_TRUE(dideveui::is_context_shown(dideveui::config::get_config_context_id()))
        << "Escape while typing ends the typing and leaves Settings up";
    EXPECT_EQ(window.focus_element()->tag(), "input") << "the focus stays on the field";
    EXPECT_EQ(std::get<std::string>(dideveui::config::get_config("party").get_option_value("names")), "SAM, JO, PAT");
    // Typing again, the page keys still turn the page.
    SDL_PushEvent(&typed);
    ui_frame();
    const int season_tab = dideveui::config::get_config_modal()->get_selected_tab();
    dideveui_test::press_key(SDLK_PAGEDOWN);
    EXPECT_NE(dideveui::config::get_config_modal()->get_selected_tab(), season_tab) << "Page Down turned the page";
    dideveui_test::press_key(SDLK_ESCAPE);
    ui_frame();
    EXPECT_FALSE(dideveui::is_context_shown(dideveui::config::get_config_context_id()));
}

} // namespace
