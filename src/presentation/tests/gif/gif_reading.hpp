// GIF files read back with giflib, as any viewer would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct DecodedFrame {
    int width = 0;
    int height = 0;
    int delay = -1;
    std::vector<uint8_t> indexes;
    std::vector<uint8_t> palette; // 256 × RGB
    // The colour every pixel shows, RGB.
    std::vector<uint8_t> rgb() const;
};

struct DecodedGif {
    std::string error; // empty when giflib read it
    int width = 0;
    int height = 0;
    bool loops_forever = false;
    std::vector<DecodedFrame> frames;
};

DecodedGif read_gif(const std::filesystem::path& path);
