// The parts of the launcher and of the Settings modal that follow live
// state. Each runs on every update of its context while it is shown, keeps
// what it last applied, and touches the element tree only when a value
// changed; the start values make the first update apply everything.
#pragma once

#include <dideveui/launcher_menu.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_label.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quarn::launcher {

// The Update event alone.
class LiveElement : public dideveui::Element {
public:
    LiveElement(dideveui::ResourceId id, dideveui::Element* parent);
    void process_event(const dideveui::Event& event) override;

protected:
    virtual void refresh() = 0;
};

class RomNameLabel : public LiveElement {
public:
    RomNameLabel(dideveui::ResourceId id, dideveui::Element* parent);
    std::string_view get_type_name() override { return "QuarnRomName"; }

private:
    void refresh() override;
    dideveui::Label* label;
    int64_t last_changes = -1;
};

class PlayerFooter : public LiveElement {
public:
    PlayerFooter(dideveui::ResourceId id, dideveui::Element* parent);
    std::string_view get_type_name() override { return "QuarnPlayerFooter"; }

    static const std::array<dideveui::Color, 4> player;

private:
    void refresh() override;
    std::array<dideveui::Element*, 4> chip{};
    std::array<dideveui::Label*, 4> name{};
    std::array<dideveui::Element*, 4> number_box{};
    std::array<dideveui::Label*, 4> number{};
    std::array<std::string, 4> last_port{"-", "-", "-", "-"};
    // -1 before the first refresh.
    int last_covered = -1;
    dideveui::Label* glyph;
    dideveui::Label* select;
    std::string last_glyph;
    int last_touch_only = -1;
};

struct RomRows {
    // Shown only while a valid ROM is stored.
    std::vector<dideveui::GameOption*> rom_dependent;
    dideveui::GameOption* switch_row = nullptr;
    dideveui::GameOption* finish_setup = nullptr;
};

class RomNeededNote : public LiveElement {
public:
    RomNeededNote(dideveui::ResourceId id, dideveui::Element* parent, RomRows rows);
    std::string_view get_type_name() override { return "QuarnRomNeeded"; }

private:
    void refresh() override;
    dideveui::Label* label;
    RomRows rows;
    int last_other_has_rom = -1;
    int last_unfinished = -1;
    int64_t last_changes = -1;
    int skipped = 0;
    int last_valid = -1;
    std::string last_text;
};

class InstallExpiryNote : public LiveElement {
public:
    InstallExpiryNote(dideveui::ResourceId id, dideveui::Element* parent, dideveui::GameOptionsMenu* menu);
    std::string_view get_type_name() override { return "QuarnInstallExpiry"; }

private:
    void refresh() override;
    dideveui::Label* label;
    dideveui::GameOptionsMenu* menu;
    std::string last_text = "-";
    float last_offset = -1.0f;
    int countdown = 0;
};

class SettingsBrandMark : public LiveElement {
public:
    SettingsBrandMark(dideveui::ResourceId id, dideveui::Element* parent);
    std::string_view get_type_name() override { return "QuarnSettingsBrand"; }

private:
    void refresh() override;
    int shown = -1;
};

// The text the footer shows for a port's description.
std::string port_name(const std::string& description);
// What the note says about the stored ROM.
std::string rom_note_text(bool valid);

} // namespace quarn::launcher
