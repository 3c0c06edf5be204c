/*
 * Builds the run's opening screens: where to play, the QR code for a phone, and using, loading or
 * replacing the ROM. start_screen maps a step to its builder and returns nullopt for a step it
 * does not own, so that show_step goes on to the next builder. The builders read the shared State
 * and the services anew on every call, so a screen shown again follows what has changed meanwhile.
 * The buttons that answer a question write to State first and call next() after it.
 */
#include "product_addresses.hpp"
#include "setup_screens.hpp"

#include <setup/firstrun_services.hpp>

#include <dideveui/file.hpp>

namespace quarn::firstrun {

namespace {

// One kit of the three is enough. where_screen and qr_screen both ask here, so the phone choice
// and the no-camera button depend on the same condition.
bool phone_kits() {
    const DeviceSending& devices = firstrun_services().devices;
    return devices.android_kit_available() || devices.iphone_ipa_available() || devices.iphone_kit_available();
}

// A failing check counts as no folder.
bool ps5_kit_folder() {
    std::error_code error;
    return std::filesystem::is_directory(dideveui::file::get_program_path() / "devices" / "ps5", error);
}

// The last action with exactly this label, else the first.
int32_t focus_of(const firstrun_ui::Screen& screen, const std::string& label) {
    int32_t focus = 0;
    for (size_t i = 0; i < screen.actions.size(); ++i)
        if (screen.actions[i].label == label)
            focus = static_cast<int32_t>(i);
    return focus;
}

firstrun_ui::Screen where_screen() {
    firstrun_ui::Screen screen =
        base("Where do you want to play?", "Pick one. You can run this again any time from Quarn Builder (Settings → "
                                           "General).");
    screen.actions.push_back(act("This Computer", "here", [] {
        state().target = computer;
        next();
    }));
    if (phone_kits())
        screen.actions.push_back(act("Phone or Handheld", "phone", [] {
            state().target = phone;
            state().questions_on_phone = true;
            next();
        }));
    if (ps5_kit_folder())
        screen.actions.push_back(act("PS5", "ps5", [] {
            state().target = playstation;
            next();
        }));
    if (desktop_build() && firstrun_services().export_available())
        screen.actions.push_back(act("N64 or Emulator", "export", [] {
            state().target = cartridge;
            next();
        }));
    const char* wanted = "This Computer";
    if (state().target == phone)
        wanted = "Phone or Handheld";
    else if (state().target == playstation)
        wanted = "PS5";
    else if (state().target == cartridge)
        wanted = "N64 or Emulator";
    // Puts the focus on the answer given earlier. If its button is not offered now, focus_of finds
    // no match and returns 0, which is This Computer, the one action added without a condition.
    screen.focus = focus_of(screen, wanted);
    return screen;
}

firstrun_ui::Screen qr_screen() {
    firstrun_ui::Screen screen =
        base("Get it on your phone", "Scan this with your phone's camera. The page gives you the Android or iPhone "
                                     "app, and the app asks for your ROM itself.");
    const std::string address = download_page;
    screen.qr_text = address;
    // Drops the scheme: with "https" at 0 to 4, find gives 5 and the caption starts at 8. The
    // address must contain "://".
    screen.qr_caption = address.substr(address.find("://") + 3);
    screen.actions.push_back(act("Done", "done", [] { finish_with("qr"); }));
    if (phone_kits())
        screen.actions.push_back(act("No Camera? Make the File on This Computer", "no-camera", [] {
            state().questions_on_phone = true;
            next();
        }));
    // Index 1 is the no-camera button. Without a kit the screen has only Done, and the kit's
    // first_focus turns the out-of-range 1 into 0.
    screen.focus = state().questions_on_phone ? 1 : 0;
    return screen;
}

firstrun_ui::Screen rom_screen() {
    State& s = state();
    s.rom_seen = true;
    const bool valid = firstrun_services().rom_valid();
    // rom_ready alone is not enough, since the stored file must still be valid now. A valid file
    // is also offered when it is a leftover and the welcomed flag is not set; in every other case
    // the load screen follows.
    if (valid && (s.rom_ready || (rom_leftover() && !flag("welcomed")))) {
        std::string name = firstrun_services().stored_rom_display_name();
        if (name.empty())
            name = "Ostrel Quarn 2000";
        firstrun_ui::Screen screen = base(s.rom_ready ? "Your ROM" : "Using your saved ROM",
                                          name + " · saved " + human_date(rom_time()) +
                                              "\n\nVelmor keeps its own copy. It never leaves this "
                                              "device.");
        // The name is captured by value, because the handler runs after this function and its
        // local string are gone.
        screen.actions.push_back(act("Use It", "use-it", [name] {
            state().rom_ready = true;
            log("rom ready source=stored-earlier name=%s", name.c_str());
            next();
        }));
        screen.actions.push_back(act("Change ROM", "change-rom", pick_rom));
        return screen;
    }
    firstrun_ui::Screen screen = base("Load your Ostrel Quarn 2000 ROM",
                                      "The USA cartridge, v1.1 (.z64, .n64, .v64 or a .zip).\nVelmor keeps its own "
                                      "copy. It never leaves this computer.");
    screen.actions.push_back(act("Load ROM", "load-rom", pick_rom));
    return screen;
}

firstrun_ui::Screen rom_bad_screen() {
    firstrun_ui::Screen screen = base("That ROM didn't work", state().rom_message);
    if (state().rom_rejections >= 4)
        screen.note = "The right file is Ostrel Quarn 2000 for the N64, USA, version 1.1.";
    screen.actions.push_back(act("Try Another", "try-another", pick_rom));
    return screen;
}

} // namespace

std::optional<firstrun_ui::Screen> start_screen(int32_t step) {
    switch (step) {
    case where:
        return where_screen();
    case qr:
        return qr_screen();
    case rom:
        return rom_screen();
    case rom_bad:
        return rom_bad_screen();
    default:
        return std::nullopt;
    }
}

} // namespace quarn::firstrun
