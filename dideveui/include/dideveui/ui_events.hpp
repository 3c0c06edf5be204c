// The toolkit's UI events, made from document events and delivered to mod
// callbacks and to an element's process_event.
#pragma once

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_style.hpp>

#include <cstdint>
#include <string>
#include <variant>

namespace dideveui {

enum class EventType : uint32_t {
    Click = 1,
    Focus = 2,
    Hover = 3,
    Enable = 4,
    Drag = 5,
    Text = 6,
    Update = 7,
    Navigate = 8,
    MouseButton = 9,
    MenuAction = 10,
};

constexpr uint32_t event_mask(EventType type) { return 1u << static_cast<uint32_t>(type); }

enum class DragPhase : uint32_t { Start = 1, Move = 2, End = 3 };
enum class MouseButton : uint32_t { Left = 0, Right = 1, Middle = 2, Other = 3 };
// 0 means no action.
enum class MenuAction : uint32_t { None = 0, Accept, Apply, Back, ToggleMenu, TabLeft, TabRight };

struct EventClick {
    float x, y;
};
struct EventFocus {
    bool active;
};
struct EventHover {
    bool active;
};
struct EventEnable {
    bool active;
};
struct EventDrag {
    float x, y;
    DragPhase phase;
};
struct EventText {
    std::string text;
};
struct EventNavigate {
    NavDirection direction;
};
struct EventMouseButton {
    float x, y;
    MouseButton button;
    bool pressed;
};
struct EventMenuAction {
    MenuAction action;
};

struct Event {
    EventType type;
    std::variant<EventClick, EventFocus, EventHover, EventEnable, EventDrag, EventText, EventNavigate, EventMouseButton,
                 EventMenuAction, std::monostate>
        variant;

    static Event text_event(const std::string& text) { return {EventType::Text, EventText{text}}; }
};

// Where a mod's function runs for an element's events: the context, the
// guest address of the function and of its user data.
struct UICallback {
    ContextId context;
    uint32_t callback;
    uint32_t userdata;
};

} // namespace dideveui
