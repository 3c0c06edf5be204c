/*
 * Loads a GIF through giflib into plain vectors, so that tests can check sizes, delays, indexes
 * and colours without the library's own types. read_gif copies each saved image into a frame, and
 * DecodedFrame::rgb later joins that frame's indexes with its palette. On failure the error text
 * is set and the frame list stays empty.
 */
#include "gif_reading.hpp"

#include <gif_lib.h>

#include <cstring>

std::vector<uint8_t> DecodedFrame::rgb() const {
    std::vector<uint8_t> colours;
    colours.reserve(indexes.size() * 3);
    // The palette must reach past every index used: index 2 takes bytes 6 to 8.
    for (const uint8_t index : indexes)
        colours.insert(colours.end(), palette.begin() + 3 * index, palette.begin() + 3 * index + 3);
    return colours;
}

namespace {

bool netscape_loop(const SavedImage& image) {
    // The name and its data are neighbouring blocks, so fewer than two blocks give false.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        // The data is a sub-block id of 1, then a 16-bit repeat count, where zero means endless.
        if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
            std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1 &&
            data.Bytes[1] == 0 && data.Bytes[2] == 0)
            return true;
    }
    return false;
}

} // namespace

DecodedGif read_gif(const std::filesystem::path& path) {
    DecodedGif decoded;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        decoded.error = GifErrorString(error);
        return decoded;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        // The text is fetched before closing, which frees gif.
        decoded.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return decoded;
    }
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        DecodedFrame frame;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        const auto pixels = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
        frame.indexes.assign(image.RasterBits, image.RasterBits + pixels);
        // Only the frame's own colour map is read; without one the palette stays empty.
        const ColorMapObject* map = image.ImageDesc.ColorMap;
        for (int c = 0; map != nullptr && c < map->ColorCount; ++c)
            frame.palette.insert(frame.palette.end(), {map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue});
        GraphicsControlBlock control;
        // A frame with no graphics control block keeps the delay of -1.
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK)
            frame.delay = control.DelayTime;
        decoded.loops_forever = decoded.loops_forever || netscape_loop(image);
        decoded.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return decoded;
}
