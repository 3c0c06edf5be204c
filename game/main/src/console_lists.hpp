// The doubly linked lists of console records that the engine keeps
// everywhere (processes, images, sprite nodes, texts, fonts, draw hooks,
// sound banks): a head word holds the first record, each record its next and
// previous links, the head's previous link is 0.
#pragma once

#include "main_code.hpp"

namespace main_segment {

struct Links {
    uint32_t next;
    uint32_t prev;
};
inline constexpr Links leading_links{0x0, 0x4};

inline bool list_contains(uint8_t* rdram, uint32_t head, uint32_t record, Links links = leading_links) {
    for (uint32_t at = word(rdram, head); at != 0; at = word(rdram, at + links.next)) {
        if (at == record)
            return true;
    }
    return false;
}

// Takes a record that is in the list out of it: the head moves on when it
// was the head, else its neighbours are joined.
inline void list_unlink(uint8_t* rdram, uint32_t head, uint32_t record, Links links = leading_links) {
    const uint32_t before = word(rdram, record + links.prev);
    const uint32_t after = word(rdram, record + links.next);
    const bool was_head = word(rdram, head) == record;
    if (was_head)
        word(rdram, head) = after;
    else
        word(rdram, before + links.next) = after;
    if (after != 0)
        word(rdram, after + links.prev) = was_head ? 0 : before;
}

// A fresh block of `count` records `stride` bytes apart becomes the list,
// chained in address order.
inline void list_chain(uint8_t* rdram, uint32_t head, uint32_t block, uint32_t count, uint32_t stride,
                       Links links = leading_links) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = block + i * stride;
        word(rdram, record + links.prev) = i == 0 ? 0 : record - stride;
        word(rdram, record + links.next) = i + 1 == count ? 0 : record + stride;
    }
    word(rdram, head) = block;
}

inline void list_push_front(uint8_t* rdram, uint32_t head, uint32_t record, Links links = leading_links) {
    const uint32_t first = word(rdram, head);
    word(rdram, record + links.prev) = 0;
    word(rdram, record + links.next) = first;
    if (first != 0)
        word(rdram, first + links.prev) = record;
    word(rdram, head) = record;
}

// Puts a record between `before` (0: at the head) and `after` (0: at the
// end).
inline void list_insert(uint8_t* rdram, uint32_t head, uint32_t record, uint32_t before, uint32_t after,
                        Links links = leading_links) {
    word(rdram, record + links.prev) = before;
    word(rdram, record + links.next) = after;
    if (after != 0)
        word(rdram, after + links.prev) = record;
    if (before != 0)
        word(rdram, before + links.next) = record;
    else
        word(rdram, head) = record;
}

// The record after which a new one goes to keep the list in order: the
// last member that `goes_after` says the new one follows, 0 for the head.
template <typename GoesAfter>
uint32_t list_place(uint8_t* rdram, uint32_t head, GoesAfter goes_after, Links links = leading_links) {
    uint32_t before = 0;
    for (uint32_t at = word(rdram, head); at != 0 && goes_after(at); at = word(rdram, at + links.next))
        before = at;
    return before;
}

inline uint32_t list_next_of(uint8_t* rdram, uint32_t head, uint32_t before, Links links = leading_links) {
    return before != 0 ? word(rdram, before + links.next) : word(rdram, head);
}

inline uint32_t list_last(uint8_t* rdram, uint32_t head, Links links = leading_links) {
    uint32_t last = word(rdram, head);
    while (last != 0 && word(rdram, last + links.next) != 0)
        last = word(rdram, last + links.next);
    return last;
}

} // namespace main_segment
