// The image cache's two lists and its record pool.
#pragma once

#include "game_code.hpp"

namespace main_segment {

inline uint32_t image_record_block_size(uint8_t* rdram) {
    return word(rdram, image_single_records) != 0 ? image::size : image::size * image::records_per_block;
}

// New records, chained in address order onto the empty free list: the
// default name, flags 0, count 0 and key 0.
inline void add_image_records(uint8_t* rdram, uint32_t block, uint32_t size) {
    const uint32_t count = size / image::size;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = block + i * image::size;
        word(rdram, record + image::prev) = i == 0 ? 0 : record - image::size;
        word(rdram, record + image::next) = i + 1 == count ? 0 : record + image::size;
        copy_bytes(rdram, record + image::name, image_default_name, image_default_name_size);
        half(rdram, record + image::flags) = 0;
        half(rdram, record + image::count) = 0;
        half(rdram, record + image::key) = 0;
    }
    word(rdram, image_free_list) = block;
}

inline void unlink_image(uint8_t* rdram, uint32_t list, uint32_t record) {
    const uint32_t before = word(rdram, record + image::prev);
    const uint32_t after = word(rdram, record + image::next);
    if (before != 0)
        word(rdram, before + image::next) = after;
    else
        word(rdram, list) = after;
    if (after != 0)
        word(rdram, after + image::prev) = before;
}

inline void push_image(uint8_t* rdram, uint32_t list, uint32_t record) {
    const uint32_t head = word(rdram, list);
    word(rdram, record + image::prev) = 0;
    word(rdram, record + image::next) = head;
    if (head != 0)
        word(rdram, head + image::prev) = record;
    word(rdram, list) = record;
}

inline bool image_locked(uint8_t* rdram, uint32_t record) {
    return (half(rdram, record + image::flags) & image::locked) != 0;
}

// The loaders answer -1 (and 0, which no block of theirs can be) when an
// image could not be had.
inline bool image_load_failed(uint32_t handle) { return handle == 0xFFFFFFFF || handle == 0; }

} // namespace main_segment
