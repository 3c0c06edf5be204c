/*
 * Runs the first-run flow against real settings in a temporary folder, with the services above it
 * replaced by lambdas that read and write one shared record. A global test environment sets up the
 * settings once per process; SetUp then gives each test a new record and puts back settings and
 * flow state that an earlier test may have changed. The lambdas look the record up when they are
 * called, so a test can change an outcome while the flow is running. Tests drive the flow with
 * press, back and tick, and read the result from the shown screen or the record.
 */
#include "flow_fixture.hpp"

#include "firstrun_flow.hpp"

#include <setup/firstrun_services.hpp>
#include <ui/settings.hpp>

#include <dideve/config_path.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/program_config.hpp>

#include <unistd.h>

namespace flow_test {

namespace fs = std::filesystem;
using kit_test::screen_parts;
using kit_test::text_of;

// One object serves the whole process and SetUp assigns over it, so nothing taken from its strings
// or lists may be kept from one test to the next.
Recorded& recorded() {
    static Recorded record;
    return record;
}

namespace {

// The process id keeps test processes that run at the same time out of one another's folder.
fs::path folder() {
    static const fs::path path = fs::temp_directory_path() / ("velmor-firstrun-" + std::to_string(::getpid()));
    return path;
}

// The settings are registered once per process, as in the program.
class SettingsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // A process that ended before its TearDown may have left a folder under the same id, and
        // its settings must not reach this run.
        fs::remove_all(folder());
        fs::create_directories(folder());
        ::setenv("APP_FOLDER_PATH", folder().c_str(), 1);
        ::unsetenv("QUARN_TEST_PICK");
        ::unsetenv("QUARN_LEAN");
        dideveui::programconfig::set_program_id("VelmorFirstRunTest");
        dideve::register_config_path(folder());
        // This comes last, when the folder exists and the variables, the program id and the config
        // path are in place.
        quarn::init_config();
    }
    void TearDown() override { fs::remove_all(folder()); }
};

// A static initialiser registers the environment before the tests run. GoogleTest owns the object
// from here on and deletes it.
const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new SettingsEnvironment);

quarn::DeviceSending recorded_sender() {
    quarn::DeviceSending devices;
    devices.android_kit_available = [] { return recorded().android_kit; };
    devices.iphone_ipa_available = [] { return recorded().iphone_ipa; };
    devices.iphone_kit_available = [] { return recorded().iphone_kit; };
    devices.state = [] { return recorded().send_state; };
    devices.message = [] { return recorded().send_message; };
    devices.problem = [] { return recorded().send_problem; };
    devices.folder = [] { return recorded().send_folder; };
    devices.ps5_stable_label = [] { return recorded().ps5_label; };
    devices.ps5_beta_available = [] { return recorded().ps5_beta; };
    devices.ps5_last_address = [] { return std::string("192.168.1.20"); };
    devices.send_to_ps5 = [](const std::string& address, bool beta) {
        recorded().sends.push_back("ps5 " + address + (beta ? " beta" : ""));
    };
    devices.send_to_android = [] { recorded().sends.push_back("android"); };
    devices.send_to_android_replacing = [] { recorded().sends.push_back("android replacing"); };
    devices.send_to_iphone = [] { recorded().sends.push_back("iphone"); };
    devices.save_android_apk = [] { recorded().sends.push_back("apk"); };
    devices.save_iphone_ipa = [] { recorded().sends.push_back("ipa"); };
    return devices;
}

void install_recorded_services() {
    quarn::FirstRunServices services;
    // Paths are compared as written and no file is read or copied. The kind and message are filled
    // in for a refusal only; an accepted ROM leaves rom_valid true for the rest of the test.
    services.store_rom = [](const fs::path& path, int& kind, std::string& message) {
        if (path == recorded().good_rom) {
            recorded().rom_valid = true;
            return true;
        }
        kind = recorded().store_kind;
        message = recorded().store_message;
        return false;
    };
    services.rom_valid = [] { return recorded().rom_valid; };
    services.stored_rom_path = [] { return folder() / "stored.z64"; };
    services.post_status = [](const std::string& text) { recorded().statuses.push_back(text); };
    services.start_game = [] { ++recorded().games_started; };
    services.show_launcher = [] { ++recorded().launcher_shows; };
    services.season_server = [] { return recorded().season_server; };
    // The call is counted before the start is decided, so refused starts count too. A start that
    // succeeds runs done before it returns true; a refused one does not call done at all.
    services.season_download = [](std::function<void(bool, const std::string&)> done) {
        ++recorded().download_calls;
        if (!recorded().download_starts)
            return false;
        done(recorded().download_ok, recorded().download_message);
        return true;
    };
    services.season_game = [] { return recorded().season_game; };
    services.set_season_game = [](int game) { recorded().season_game = game; };
    services.cloud_available = [] { return recorded().cloud_available; };
    services.save_sync_open_cloud = [] { ++recorded().cloud_screens; };
    services.season_content = [] { return recorded().season_content; };
    services.export_screen_open_for_setup = [](const std::string& note, std::function<void()> back,
                                               std::function<void()> pressed) {
        recorded().export_notes.push_back(note);
        recorded().export_back = std::move(back);
        recorded().export_pressed = std::move(pressed);
    };
    services.devices = recorded_sender();
    quarn::set_firstrun_services(std::move(services));
}

} // namespace

// The settings and the flow's module outlive a test. A new setting that steers the flow has to be
// put back here too, or results would depend on the order of the tests.
void Flow::SetUp() {
    Kit::SetUp();
    recorded() = Recorded{};
    install_recorded_services();
    for (const char* key : {"welcomed", "setup_season_asked", "setup_updates_asked", "setup_ask_updates",
                            "cloud_ask_never", "crash_reports"})
        set_general_flag(key, false);
    auto& general = dideveui::config::get_general_config();
    general.update_option_value("cloud_ask_count", 0.0);
    general.update_option_value("cloud_ask_version", std::string());
    quarn::firstrun::Module& module = quarn::firstrun::module();
    quarn::firstrun::reset_state();
    module.pending = 0;
    module.dirty = false;
    module.cloud_moment_cached = -1;
    // Removing a file that is not there is no error, so this also suits tests that stored nothing.
    fs::remove(folder() / "stored.z64");
}

void Flow::TearDown() {
    quarn::firstrun::reset_state();
    Kit::TearDown();
}

// The update can show or hide a screen, so the root is checked after it in every round; without a
// screen there is no document to lay out.
void Flow::tick(int count) {
    for (int i = 0; i < count; ++i) {
        quarn::builder_update();
        if (screen_parts().root != nullptr)
            kit_test::frame();
    }
}

std::string Flow::kicker() { return text_of(screen_parts().kicker); }
std::string Flow::title() { return text_of(screen_parts().title); }

// A bar joins the lines, so an empty line shows as two bars in a row: "One", "" and "Three" read
// as "One||Three".
std::string Flow::body() {
    std::string text;
    for (size_t i = 0; i < screen_parts().body_lines.size(); ++i)
        text += (i == 0 ? "" : "|") + text_of(screen_parts().body_lines[i]);
    return text;
}

// Labels keep the order of the actions, because press uses one index for both.
std::vector<std::string> Flow::buttons() {
    std::vector<std::string> labels;
    for (const dideveui::Button* button : screen_parts().actions)
        labels.push_back(text_of(button));
    return labels;
}

std::string Flow::note() { return text_of(screen_parts().note); }

// The label is put in capitals first, so "Try Again" finds TRY AGAIN. One tick follows the click,
// so the builder has already run once with the recorded state of that moment when this returns. A
// missing label is a non-fatal failure and the test goes on from the same screen.
void Flow::press(const std::string& label) {
    const std::vector<std::string> labels = buttons();
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == dideveui::upper_text(label)) {
            kit_test::click(screen_parts().actions[i]);
            tick();
            return;
        }
    }
    ADD_FAILURE() << "no button " << label << " on " << title();
}

// This sends the menu input instead of clicking, so it also works where no Back button is drawn. A
// screen must be up, since the action starts at its title.
void Flow::back() {
    kit_test::menu_action(dideveui::MenuAction::Back);
    tick();
}

bool Flow::general_flag(const std::string& key) { return dideveui::config::get_general_config_bool_value(key); }

void Flow::set_general_flag(const std::string& key, bool value) {
    dideveui::config::get_general_config().update_option_value(key, value);
}

int32_t Flow::step() { return quarn::firstrun::state().step; }

} // namespace flow_test
