// The Players tab's page: the four ports with their controllers, layouts,
// identify and swap buttons, and the phone controllers' server with its
// address and QR code. It only shows state and forwards presses to the
// controllers.
#pragma once

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_label.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace quarn::players {

class ControllersPanel : public dideveui::Element {
public:
    ControllersPanel(dideveui::ResourceId id, dideveui::Element* parent);
    ~ControllersPanel() override;
    void process_event(const dideveui::Event& event) override;
    std::string_view get_type_name() override { return "QuarnControllers"; }

private:
    void build_player_row(size_t p);
    void build_phone_block();
    void refresh_ports();
    void refresh_phones();
    void draw_qr(const std::string& address);

    std::array<dideveui::Label*, 4> status{};
    std::array<dideveui::Button*, 4> identify{};
    std::array<dideveui::Button*, 4> layout{};
    // Player 1's "Make Player 1" and player 4's swap stay null: they have
    // nothing to do and are never shown.
    std::array<dideveui::Button*, 4> make_first{};
    std::array<dideveui::Button*, 4> swap_next{};
    std::array<std::string, 4> last_layout{};
    std::array<dideveui::Element*, 4> row{};
    std::array<std::string, 4> last_port{"-", "-", "-", "-"};
    dideveui::Button* on_off = nullptr;
    dideveui::Label* address_label = nullptr;
    dideveui::Label* pill_label = nullptr;
    dideveui::Element* pill = nullptr;
    dideveui::Element* qr_holder = nullptr;
    dideveui::Element* phone_block = nullptr;
    std::string last_address = "-";
    int last_count = -1;
    // The setting as last drawn: 0 off, 1 on, -1 not drawn yet.
    int last_on = -1;
    uint32_t address_shown_since = 0;
    bool trouble = false;
};

// The address with a line break before its first "?".
std::string two_lines(const std::string& address);

} // namespace quarn::players
