// UI events for mods: elements queue one entry per registered callback from
// whatever thread handles their events; a game thread drains the queue and
// calls each mod function with the event's record on the guest stack.
#include "ui_api_args.hpp"
#include "ui_api_parts.hpp"

#include <dideveui/ui_state.hpp>

#include <dideve/overlays.hpp>

#include <concurrentqueue/concurrentqueue.h>

#include <bit>
#include <type_traits>

namespace dideveui {

namespace {

struct QueuedCallback {
    ResourceId resource;
    Event event;
    UICallback callback;
};

moodycamel::ConcurrentQueue<QueuedCallback> queued_callbacks(1024);

constexpr uint32_t record_size = 16;

// Writes the record the mod reads at `record`; false for the event types
// that reach no mod (text, navigation, mouse buttons and unknown types).
bool write_event_record(uint8_t* rdram, uint32_t record, const Event& event) {
    using dideve::memory::word;
    word(rdram, record) = static_cast<uint32_t>(event.type);
    word(rdram, record + 4) = 0;
    word(rdram, record + 8) = 0;
    switch (event.type) {
    case EventType::Click: {
        const auto& click = std::get<EventClick>(event.variant);
        word(rdram, record + 4) = std::bit_cast<uint32_t>(click.x);
        word(rdram, record + 8) = std::bit_cast<uint32_t>(click.y);
        return true;
    }
    case EventType::Focus:
        word(rdram, record + 4) = std::get<EventFocus>(event.variant).active ? 1 : 0;
        return true;
    case EventType::Hover:
        word(rdram, record + 4) = std::get<EventHover>(event.variant).active ? 1 : 0;
        return true;
    case EventType::Enable:
        word(rdram, record + 4) = std::get<EventEnable>(event.variant).active ? 1 : 0;
        return true;
    case EventType::Drag: {
        const auto& drag = std::get<EventDrag>(event.variant);
        word(rdram, record + 4) = std::bit_cast<uint32_t>(drag.x);
        word(rdram, record + 8) = std::bit_cast<uint32_t>(drag.y);
        word(rdram, record + 12) = static_cast<uint32_t>(drag.phase);
        return true;
    }
    case EventType::Update:
        return true;
    case EventType::MenuAction:
        word(rdram, record + 4) = static_cast<uint32_t>(std::get<EventMenuAction>(event.variant).action);
        return true;
    default:
        return false;
    }
}

} // namespace

void queue_ui_callback(ResourceId element, const Event& event, const UICallback& callback) {
    queued_callbacks.enqueue(QueuedCallback{element, event, callback});
}

namespace api {

void register_callback_export(uint8_t* rdram, dideve_context* ctx) {
    Element* element = element_target_in_context(
        arg_u32<0>(rdram, ctx), "Fatal error in mod - attempted to register callback with no active context",
        "Fatal error in mod - attempted to register callback on non-element or element not found in context",
        "dideveui_register_callback");
    element->register_callback(get_current_context(), arg_u32<1>(rdram, ctx), arg_u32<2>(rdram, ctx));
}

} // namespace api

} // namespace dideveui

extern "C" void dideve_run_ui_callbacks(uint8_t* rdram, dideve_context* ctx) {
    using namespace dideveui;
    const uint32_t record = static_cast<uint32_t>(ctx->r29);
    ctx->r29 = dideve::sign_extend(record - record_size);
    QueuedCallback entry;
    while (queued_callbacks.try_dequeue(entry)) {
        // An event whose context was destroyed while it waited (by its mod,
        // or with every context as the UI shuts down) reaches nobody.
        if (!write_event_record(rdram, record, entry.event) || !entry.callback.context.open_if_exists())
            continue;
        ctx->r4 = dideve::sign_extend(entry.resource.slot_map_key);
        ctx->r5 = dideve::sign_extend(record);
        ctx->r6 = dideve::sign_extend(entry.callback.userdata);
        get_function(static_cast<int32_t>(entry.callback.callback))(rdram, ctx);
        entry.callback.context.close();
    }
    ctx->r29 = dideve::sign_extend(record);
}
