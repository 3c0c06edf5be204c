/*
 * Turns events of the document engine into the element's own UI events, which are queued for its
 * callbacks and passed to process_event. A mask of event kinds decides which document events are
 * listened for. ProcessEvent then receives them, opens the context that owns the target's
 * document, translates by the event's type name and puts back the context that was open before.
 * Key presses go on to deliver_key, where the element itself, navigation and menu actions get
 * their turn in that order.
 */
#include "context_registry.hpp"

#include <dideveui/hint_input.hpp>
#include <dideveui/ui_document.hpp>
#include <dideveui/ui_state.hpp>

#include <cstdio>

namespace dideveui {

namespace {

// Counts deliveries rather than presses: a click that reaches three listening elements adds three.
uint32_t click_events = 0;
constexpr uint32_t click_log_lines = 30;

constexpr ContextId no_context{0xFFFFFFFF};

// The document events each event kind listens for.
struct EventNames {
    EventType type;
    std::initializer_list<const char*> names;
};

const EventNames listened_events[] = {
    {EventType::Click, {"click"}},
    {EventType::MouseButton, {"mousedown", "mouseup"}},
    {EventType::Focus, {"focus", "blur"}},
    {EventType::Hover, {"mouseover", "mouseout"}},
    {EventType::Drag, {"drag", "dragstart", "dragend"}},
    {EventType::Text, {"change"}},
};

// Navigate and MenuAction both come from the one keydown listener, so either bit asks for it and
// both together still add it once.
bool listens_for_keys(uint32_t mask) {
    return (mask & (event_mask(EventType::Navigate) | event_mask(EventType::MenuAction))) != 0;
}

std::string describe(const doc::Element* element, bool id_part) {
    if (element == nullptr)
        return id_part ? "" : "none";
    return id_part ? element->id() : element->tag();
}

} // namespace

uint32_t click_events_seen() { return click_events; }

// Adds without removing what is there. listened_mask records what was attached, so
// remove_listeners can later detach just that, whatever events_enabled has become.
void Element::add_listeners(uint32_t mask) {
    for (const EventNames& entry : listened_events) {
        if (mask & event_mask(entry.type)) {
            for (const char* name : entry.names)
                base->add_event_listener(name, &listener);
        }
    }
    if (listens_for_keys(mask))
        base->add_event_listener("keydown", &listener);
    listened_mask = mask;
}

void Element::remove_listeners() {
    if (!base_alive())
        return;
    for (const EventNames& entry : listened_events) {
        if (listened_mask & event_mask(entry.type)) {
            for (const char* name : entry.names)
                base->remove_event_listener(name, &listener);
        }
    }
    if (listens_for_keys(listened_mask))
        base->remove_event_listener("keydown", &listener);
    listened_mask = 0;
}

void Element::register_event_listeners(uint32_t mask) {
    events_enabled = mask;
    remove_listeners();
    add_listeners(mask);
}

// Callbacks are queued, while process_event is called directly. A handler may destroy the element,
// so a caller that uses it afterwards has to check that it still lives.
void Element::handle_event(const Event& event) {
    for (const UICallback& callback : callbacks)
        queue_ui_callback(resource_id, event, callback);
    process_event(event);
}

// Starts at the parent, so the element does not get its own action back. Every ancestor with
// MenuAction enabled receives it, nearest first; the first taker does not end the walk.
void Element::bubble_menu_action(MenuAction action) {
    for (Element* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor->events_enabled & event_mask(EventType::MenuAction))
            ancestor->handle_event({EventType::MenuAction, EventMenuAction{action}});
    }
}

void Element::ProcessEvent(doc::Event& event) {
    // A handler may destroy this element; nothing below touches it after
    // that.
    std::weak_ptr<const int> alive = life;
    ContextId remembered = try_close_current_context();
    ContextId owner = no_context;
    bool opened = false;
    if (doc::Element* target = event.target()) {
        if (doc::Document* document = target->owner_document())
            owner = get_context_from_document(document);
        // True only if this call opened the context, so the end of the method closes no context
        // that it did not open itself.
        if (owner != no_context)
            opened = owner.open_if_not_already();
    }
    auto* root = owner != no_context ? static_cast<Document*>(owner.get_root_element()) : nullptr;

    const std::string& type = event.type();
    float x = event.parameter_float("mouse_x", 0);
    float y = event.parameter_float("mouse_y", 0);
    // Focus, blur, drag start, drag end and change count only on the element they were sent to.
    // Clicks, mouse buttons, drag moves, keys and hover are taken in any phase, so listening
    // ancestors can react too.
    bool target_phase = event.phase() == doc::EventPhase::Target;
    if (type == "click") {
        if (click_events < click_log_lines) {
            std::fprintf(stderr, "[ui click] at %s#%s, target %s#%s, phase %d, click events %d\n", base->tag().c_str(),
                         base->id().c_str(), describe(event.target(), false).c_str(),
                         describe(event.target(), true).c_str(), static_cast<int>(event.phase()),
                         (events_enabled & event_mask(EventType::Click)) ? 1 : 0);
        }
        ++click_events;
        handle_event({EventType::Click, EventClick{x, y}});
    } else if (type == "mousedown" || type == "mouseup") {
        // A missing button becomes -1 and is dropped, as is any number above 2, so the cast below
        // sees 0 to 2 only.
        int button = event.has_parameter("button") ? event.parameter_int("button", -1) : -1;
        if (button >= 0 && button <= 2) {
            handle_event({EventType::MouseButton,
                          EventMouseButton{x, y, static_cast<MouseButton>(button), type == "mousedown"}});
        }
    } else if (type == "drag") {
        handle_event({EventType::Drag, EventDrag{x, y, DragPhase::Move}});
    } else if (type == "keydown") {
        deliver_key(event, alive);
    } else if (type == "mouseover" || type == "mouseout") {
        // The engine sets ":hover" on the element under the pointer and all
        // its ancestors before it sends these, so a widget stays hovered
        // while the pointer is over its caption or icon.
        bool hovered = base->is_pseudo_class_set("hover");
        // Events from children can arrive here too. Moving from a caption to an icon of the same
        // widget leaves the state at true, so nothing is reported twice.
        if (hovered != reported_hover) {
            reported_hover = hovered;
            handle_event({EventType::Hover, EventHover{hovered}});
            if (hovered && root != nullptr && !alive.expired())
                root->report_hovered_element(this);
        }
    } else if (target_phase && type == "focus") {
        bool is_root = root == this;
        handle_event({EventType::Focus, EventFocus{true}});
        if (root != nullptr && !is_root)
            root->report_focused_element();
    } else if (target_phase && type == "blur") {
        handle_event({EventType::Focus, EventFocus{false}});
    } else if (target_phase && (type == "dragstart" || type == "dragend")) {
        handle_event({EventType::Drag, EventDrag{x, y, type == "dragstart" ? DragPhase::Start : DragPhase::End}});
    } else if (target_phase && type == "change" && (events_enabled & event_mask(EventType::Text))) {
        if (const std::string* value = base->attribute("value"))
            handle_event(Event::text_event(*value));
    }

    // Only locals are used from here on, since the element may be gone. The owner is closed before
    // the remembered context is opened again.
    if (opened)
        owner.close();
    if (remembered != no_context)
        remembered.open();
}

bool Element::take_key(doc::Key) { return false; }

void Element::deliver_key(doc::Event& event, const std::weak_ptr<const int>& alive) {
    int key = event.parameter_int("key_identifier", 0);
    // Only the target may take a key for itself; doing so also keeps it from the ancestors.
    if (event.phase() == doc::EventPhase::Target && take_key(static_cast<doc::Key>(key))) {
        event.stop_propagation();
        return;
    }
    if (events_enabled & event_mask(EventType::Navigate)) {
        if (handle_navigation_event(event))
            return;
        if (alive.expired())
            return;
        // The four keys differ, so at most one entry matches and no handler can have destroyed the
        // element before a second call.
        static constexpr std::pair<doc::Key, NavDirection> arrows[] = {{doc::Key::Up, NavDirection::Up},
                                                                       {doc::Key::Right, NavDirection::Right},
                                                                       {doc::Key::Down, NavDirection::Down},
                                                                       {doc::Key::Left, NavDirection::Left}};
        for (auto [arrow, direction] : arrows) {
            if (key == static_cast<int>(arrow))
                handle_event({EventType::Navigate, EventNavigate{direction}});
        }
        if (alive.expired())
            return;
    }
    if (!(events_enabled & event_mask(EventType::MenuAction)))
        return;
    MenuAction action = menu_action_mapping::menu_action_from_rml_key(static_cast<doc::Key>(key));
    doc::Element* target = event.target();
    bool text_target = target != nullptr && (target->tag() == "input" || target->tag() == "textarea");
    // On the keyboard Backspace edits the text; the page keys still turn
    // the page.
    if (key == static_cast<int>(doc::Key::Backspace) && text_target &&
        hint_input_info().first == dideveinput::InputDevice::Keyboard)
        return;
    if (action != MenuAction::None)
        handle_event({EventType::MenuAction, EventMenuAction{action}});
}

} // namespace dideveui
