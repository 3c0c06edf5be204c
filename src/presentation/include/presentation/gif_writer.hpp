// Writes an endlessly looping animated GIF from full-colour frames, each
// with its own 256-colour palette.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace quarn {

class GifWriter {
public:
    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    // An unclosed file is closed without its trailer.
    ~GifWriter();

    bool open(const std::filesystem::path& path, int width, int height);
    // RGBA pixels, rows top to bottom (alpha is ignored); the delay in
    // hundredths of a second.
    bool add_frame(const uint8_t* pixels, int delay);
    // True only when every write and the flush succeeded.
    bool close();

private:
    std::FILE* file_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;
};

} // namespace quarn
