// The two 32-bit handles of the UI toolkit: a context in the registry, and
// a style or element in one context. Both are keys of a slot map: bits 0-19
// the slot, 20-29 the slot's version, 30-31 a tag (1 for elements).
#pragma once

#include <compare>
#include <cstdint>
#include <functional>

namespace dideveui {

class Style;
class Element;

struct ResourceId {
    uint32_t slot_map_key = 0;

    static constexpr uint32_t element_tag = 0x40000000;

    // The object under this id in the context open on the calling thread;
    // a missing context or a stale id is fatal.
    Style* operator*() const;
    Element* as_element() const;
    bool is_element() const { return (slot_map_key >> 30) == 1; }

    friend auto operator<=>(const ResourceId&, const ResourceId&) = default;
};

struct ContextId;

} // namespace dideveui

template <>
struct std::hash<dideveui::ResourceId> {
    size_t operator()(const dideveui::ResourceId& id) const noexcept { return std::hash<uint32_t>{}(id.slot_map_key); }
};
