// The image cache's two lists and its record pool.
#pragma once

#include "console_lists.hpp"

namespace main_segment {

inline uint32_t image_record_block_size(uint8_t* rdram) {
    return word(rdram, image_single_records) != 0 ? image::size : image::size * image::records_per_block;
}

// New records, chained in address order onto the empty free list: the
// default name, flags 0, count 0 and key 0.
inline void add_image_records(uint8_t* rdram, uint32_t block, uint32_t size) {
    const uint32_t count = size / image::size;
    list_chain(rdram, image_free_list, block, count, image::size);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = block + i * image::size;
        copy_bytes(rdram, record + image::name, image_default_name, image_default_name_size);
        half(rdram, record + image::flags) = 0;
        half(rdram, record + image::count) = 0;
        half(rdram, record + image::key) = 0;
    }
}

inline bool image_locked(uint8_t* rdram, uint32_t record) {
    return (half(rdram, record + image::flags) & image::locked) != 0;
}

// The loaders answer -1 (and 0, which no block of theirs can be) when an
// image could not be had.
inline bool image_load_failed(uint32_t handle) { return handle == 0xFFFFFFFF || handle == 0; }

} // namespace main_segment
