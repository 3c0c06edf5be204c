/*
 * Both elements here subscribe to a single event type through their event mask and act on nothing
 * else. BackRoot turns the Back menu action into a call of the callback it was given.
 * PickBackHints keeps itself alive by queueing its own next update, so whoever creates it has to
 * queue the first one.
 */
#include "page_elements.hpp"

#include <dideveui/hint_input.hpp>

namespace quarn::crew {

BackRoot::BackRoot(dideveui::ResourceId id, dideveui::Element* parent, std::string type_name,
                   std::function<void()> back)
    : Element(id, parent, dideveui::event_mask(dideveui::EventType::MenuAction), "div", false),
      type_name_(std::move(type_name)), back_(std::move(back)) {}

void BackRoot::process_event(const dideveui::Event& event) {
    if (event.type != dideveui::EventType::MenuAction)
        return;
    // The type check above has to come first: std::get throws if the variant holds another kind of
    // event.
    if (std::get<dideveui::EventMenuAction>(event.variant).action == dideveui::MenuAction::Back)
        back_();
}

PickBackHints::PickBackHints(dideveui::ResourceId id, dideveui::Element* parent, std::string type_name)
    : Element(id, parent, dideveui::event_mask(dideveui::EventType::Update), "div", false),
      type_name_(std::move(type_name)) {}

void PickBackHints::process_event(const dideveui::Event& event) {
    if (event.type != dideveui::EventType::Update)
        return;
    const auto [new_device, new_profile] = dideveui::hint_input_info();
    // The row is built again only when the device or profile differs from the remembered pair, not
    // on every tick.
    if (static_cast<int>(new_device) != device || new_profile != profile) {
        device = static_cast<int>(new_device);
        profile = new_profile;
        dideveui::build_hint_row(dideveui::get_current_context(), this,
                                 {{{dideveui::MenuAction::Accept}, "Pick"}, {{dideveui::MenuAction::Back}, "Back"}},
                                 new_device, new_profile);
    }
    // The device may change on any tick the page is up.
    queue_update();
}

} // namespace quarn::crew
