// The guided screens over a fresh pak run in a temporary app folder: the
// program's neighbours recorded (the status line, the launcher, the closing
// of the app), the setup screen read and pressed through its document.
#pragma once

#include "pak_fixture.hpp"

#include <dideveui/ui_button.hpp>

#include <string>
#include <vector>

namespace screens_test {

namespace fs = std::filesystem;

class ScreenTest : public paks_test::PakTest {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path app() const { return config(); }
    fs::path documents() const { return folder_ / "Documents"; }
    fs::path backups() const { return documents() / "Velmor Backups"; }

    // One UI tick of both screens, and a frame of the document.
    void tick();
    bool up() const;
    std::string title() const;
    // The body's lines joined by "|"; an empty line is a gap.
    std::string body() const;
    std::vector<std::string> buttons() const;
    bool has_back_button() const;
    // The hint row's text.
    std::string hints() const;
    // The "ON" or "OFF" of an on/off row.
    std::string check_state(size_t index) const;
    // The button labelled so, pressed with the mouse, then a tick.
    void press(const std::string& label);
    void press_check(size_t index);
    void back();
    dideveui::Element* focused() const;
    dideveui::Button* button(const std::string& label) const;

    static inline std::vector<std::string> statuses;
    static inline bool launcher_up = true;
    static inline int launcher_shows = 0;
    static inline int app_closes = 0;
    static inline std::vector<fs::path> revealed;
    static inline fs::path app_folder;
    static inline fs::path documents_folder;
};

} // namespace screens_test
