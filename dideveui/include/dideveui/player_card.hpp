// One player of the input mapping as a card: a square frame with an icon of
// the player's device and, in the full form the controls page shows, a
// "Player N" title, a profile selector and an "Edit Profile" button. The
// compact form of the assignment modal animates the slot being filled.
#pragma once

#include <dideveui/ui_element.hpp>

#include <functional>

namespace dideveui {

class Button;
class PillButton;
class Select;
class Svg;

enum class PlayerCardIcon : int { Hidden = 0, Keyboard = 1, Controller = 2, Waiting = 3, Assigning = 4 };

class PlayerCard : public Element {
public:
    PlayerCard(ResourceId id, Element* parent, int player, bool compact);

    void update_player_card_icon();
    // Once per frame while the assignment modal is open.
    void update_assignment_player_card();
    void create_add_multiplayer_pill();
    void on_select_player_profile(int profile);
    void on_edit_profile();
    void process_event(const Event& event) override;
    std::string_view get_type_name() override { return "PlayerCard"; }

    int get_player() const { return player; }
    bool is_compact() const { return compact; }
    Element* get_frame() const { return frame; }
    Svg* get_icon() const { return icon; }
    PillButton* get_add_keyboard_pill() const { return add_keyboard_pill; }
    Button* get_edit_button() const { return edit_button; }
    Select* get_profile_select() const { return profile_select; }
    PlayerCardIcon get_icon_state() const { return icon_state; }

    // Set by the owner directly after creating the card; may stay empty.
    std::function<void(int player, int profile)> select_profile_callback;
    std::function<void(int player)> edit_profile_callback;
    // Set with queue_update: the edit button takes the focus at the next update.
    bool focus_edit_requested = false;

private:
    // The pending players of a running assignment for the compact card,
    // else the committed ones.
    bool reads_pending() const;

    int player;
    bool compact;
    Element* frame = nullptr;
    Svg* icon = nullptr;
    PillButton* add_keyboard_pill = nullptr;
    Button* edit_button = nullptr;
    Select* profile_select = nullptr;
    PlayerCardIcon icon_state = PlayerCardIcon::Hidden;
    bool was_assigning = false;
};

} // namespace dideveui
