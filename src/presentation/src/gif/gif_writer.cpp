/*
 * Streams an animated GIF to one open file. Opening writes the header and the loop block, each
 * added frame appends a complete image with its own palette, and closing writes the trailer. The
 * size given at opening fixes how many pixels each frame is read for. A write error found after a
 * frame sticks: later frames are refused and closing reports failure.
 */
#include "lzw_encoder.hpp"
#include "median_cut.hpp"

#include <dideve/host_io.hpp>
#include <presentation/gif_writer.hpp>

#include <array>

namespace quarn {
namespace {

// Low byte first, as GIF wants: 300 goes out as 2C 01. Bits above the sixteenth are dropped.
void put_short(std::FILE* file, int value) {
    std::fputc(value & 0xFF, file);
    std::fputc(value >> 8 & 0xFF, file);
}

void put_bytes(std::FILE* file, std::initializer_list<uint8_t> bytes) {
    for (const uint8_t byte : bytes)
        std::fputc(byte, file);
}

} // namespace

// Releases the file without a trailer; only close() completes the GIF.
GifWriter::~GifWriter() {
    if (file_ != nullptr)
        std::fclose(file_);
}

bool GifWriter::open(const std::filesystem::path& path, int width, int height) {
    if (file_ != nullptr)
        std::fclose(file_);
    width_ = width;
    height_ = height;
    failed_ = false;
    file_ = dideve::host_io::open_stream(path, "wb");
    if (file_ == nullptr)
        return false;
    std::fputs("GIF89a", file_);
    // No global colour table: every frame brings its own.
    put_short(file_, width);
    put_short(file_, height);
    put_bytes(file_, {0x70, 0, 0});
    // Loop forever.
    put_bytes(file_, {0x21, 0xFF, 0x0B});
    std::fputs("NETSCAPE2.0", file_);
    put_bytes(file_, {0x03, 0x01, 0x00, 0x00, 0x00});
    return std::ferror(file_) == 0;
}

bool GifWriter::add_frame(const uint8_t* pixels, int delay) {
    if (file_ == nullptr || failed_)
        return false;
    const gif::Palette palette = gif::make_palette(pixels, width_, height_);
    // Each frame stays in place under the next; no transparency.
    put_bytes(file_, {0x21, 0xF9, 0x04, 0x04});
    // GIF counts delays in hundredths of a second, so 5 is 0.05 s.
    put_short(file_, delay);
    put_bytes(file_, {0, 0});
    put_bytes(file_, {0x2C});
    put_short(file_, 0);
    put_short(file_, 0);
    put_short(file_, width_);
    put_short(file_, height_);
    put_bytes(file_, {0x87});
    std::fwrite(palette.rgb.data(), 1, palette.rgb.size(), file_);
    // The LZW minimum code size: 8 puts the clear code at 256, which write_lzw relies on.
    put_bytes(file_, {8});
    gif::write_lzw(file_, palette.indexes);
    if (std::ferror(file_) != 0)
        failed_ = true;
    return !failed_;
}

bool GifWriter::close() {
    if (file_ == nullptr)
        return false;
    std::fputc(0x3B, file_);
    // Flushing first brings errors in buffered bytes to light before the result is decided.
    bool ok = !failed_ && std::fflush(file_) == 0 && std::ferror(file_) == 0;
    if (std::fclose(file_) != 0)
        ok = false;
    file_ = nullptr;
    return ok;
}

} // namespace quarn
