// The screen on which the players of a multiplayer game claim their input
// devices: one compact player card per player slot, and the buttons that
// start over, commit or abandon the input mapping's player assignment. It
// lives in a UI context of its own, built once at UI start-up.
#pragma once

#include <dideveui/ui_element.hpp>

#include <vector>

namespace dideveui {

class Button;
class PlayerCard;

class AssignPlayersModal : public Element {
public:
    AssignPlayersModal(ResourceId id, Element* parent);

    static void init();
    static void open();
    static void close();

    void init_pending_state();
    void create_player_elements();
    void lock_focus(bool lock);
    void set_fake_focus_enabled(bool enabled);
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "AssignPlayersModal"; }

    bool is_open() const { return open_; }
    Element* get_cards_area() const { return cards_area; }
    Element* get_focus_holder() const { return focus_holder; }
    const std::vector<PlayerCard*>& get_cards() const { return cards; }
    Button* get_keep_button() const { return keep_button; }
    Button* get_retry_button() const { return retry_button; }
    Button* get_confirm_button() const { return confirm_button; }

private:
    void retry();

    bool open_ = false;
    Element* cards_area = nullptr;
    Element* focus_holder = nullptr;
    std::vector<PlayerCard*> cards;
    Button* keep_button = nullptr;
    Button* retry_button = nullptr;
    Button* confirm_button = nullptr;
    Element* pending_focus = nullptr;
};

extern ContextId assign_players_modal_context;
// Null until init has run.
extern AssignPlayersModal* assign_players_modal_instance;

} // namespace dideveui
