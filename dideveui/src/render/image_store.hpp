// Images handed to the UI by name from any thread: a lock-free queue that
// producers push to, drained into a table on the present thread when a
// document asks for an image. It belongs to the UI's render interface
// object rather than its GPU side, so images queued before the renderer is
// set up, or across a renderer restart, are kept.
#pragma once

#include <concurrentqueue/concurrentqueue.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace dideveui {

struct ImageFromBytes {
    enum Kind : uint32_t { encoded_file = 0, raw_pixels = 1 };
    uint32_t kind = encoded_file;
    uint32_t width = 0;
    uint32_t height = 0;
    std::string name;
    std::vector<uint8_t> bytes;
};

struct ImageStore {
    moodycamel::ConcurrentQueue<ImageFromBytes> image_queue{1024};
    std::unordered_map<std::string, ImageFromBytes> images;

    // Present thread only. A name keeps the first image given it.
    void flush_image_from_bytes_queue();
};

} // namespace dideveui
