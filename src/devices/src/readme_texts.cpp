/*
 * Writes the plain-text install guides for the iPhone and Android apps. Each public function hands
 * a fixed list of lines to one shared writer, which puts them in the file in order. Web addresses
 * and the Android package name are constants joined in as the list is built, so the texts follow
 * the build settings.
 */
#include "readme_texts.hpp"

#include "build_settings.hpp"

#include <fstream>
#include <initializer_list>
#include <string>

namespace quarn::devices {
namespace {

// Replaces whatever the file held before. Each list element becomes one line, and an empty string
// makes a blank line. The elements are std::string, so plain literals and joined texts can stand
// in the same list.
void write_lines(const std::filesystem::path& file, std::initializer_list<std::string> lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << "\n";
    }
}

} // namespace

// Lines with a constant start from a std::string, because + can't join two plain character
// pointers. An element may span several source lines: the text ends at the comma between elements,
// not at the end of the source line.
void write_iphone_readme(const std::filesystem::path& file) {
    write_lines(
        file,
        {"Velmor for iPhone and iPad",
         "=============================",
         "",
         "Velmor.ipa holds your ROM and this computer's setup. Don't share it.",
         "",
         "Apple lets you install apps you sign yourself. Velmor.ipa isn't signed by anyone: you sign it with your",
         "own Apple ID as you install it. A free Apple ID works. Its install lasts 7 days, and Sideloadly can",
         "renew it for you. A paid developer account lasts a year. A free one allows 3 sideloaded apps per device.",
         "",
         std::string("Recommended: Sideloadly, ") + sideloadly_page + " (Mac or Windows)",
         std::string("1. Install Sideloadly. On Windows it needs Apple's iTunes and iCloud from ") + apple_page +
             " (the web versions,",
         "   not the Microsoft Store ones).",
         "2. Plug the iPhone in with a cable.",
         "3. Drag Velmor.ipa into Sideloadly and sign in with your own Apple ID. You type the password into",
         "   Sideloadly. It's never shared with Velmor.",
         "4. Before you start, turn on AutoRefresh: the circular-arrows button left of Start.",
         "5. On the iPhone: Settings > General > VPN & Device Management > trust your Apple ID. Turn on",
         "   Developer Mode if iOS asks.",
         "6. Turn on Wi-Fi sync for the phone. Mac: Finder > select the iPhone > \"Show this iPhone when on",
         "   Wi-Fi\". Windows: the same option in iTunes.",
         "7. Open Velmor. It starts with your ROM and this setup, ready to play.",
         "",
         "With AutoRefresh on, Sideloadly renews the app in the background whenever the computer is on and",
         "the phone is on the same Wi-Fi. If it ever lapses, plug in and click Start again in Sideloadly.",
         "",
         std::string("Other options: AltStore ") + altstore_page +
             " (also refreshes over Wi-Fi from a computer), SideStore",
         std::string(sidestore_page) + " (refreshes on the phone, but setup is fiddlier).",
         "",
         std::string("More: ") + start_page + ", or docs/IOS_SIDELOAD.md in the source."});
}

// Several elements can share a source line here, so count commas, not rows, when changing the
// layout. The steps depend on their order: the first opening makes the folder that step 3 copies
// into. The folder's path is built from android_package.
void write_android_readme(const std::filesystem::path& file) {
    write_lines(
        file,
        {"Velmor for Android", "=====================", "",
         "1. Copy Velmor.apk to the device (USB, a cloud folder, or a card) and open it there. Android asks you to",
         "   allow installs from that source.", "", "2. Open Velmor once, then close it (that makes its folder).", "",
         "3. Copy everything in \"Copy to the device\" into Velmor's folder on the device:",
         std::string("     Android/data/") + android_package + "/files",
         "   (a file manager, or Android File Transfer / Explorer over USB). It holds your ROM: don't share it.", "",
         "4. Open Velmor again: it starts with your ROM, this setup and the 2026 Season (if it's there)."});
}

} // namespace quarn::devices
