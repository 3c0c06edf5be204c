// The QR code of the shown setup screen as a picture, and what zbarimg
// reads from it.
#pragma once

#include "kit_fixture.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kit_test {

// The QR square as laid out, painted into a grey map pixel for pixel: the
// white square and every dark module where the layout put it.
inline std::string painted_square() {
    const doc::Rect square = screen_parts().qr->get_base()->absolute_border_box();
    const int side = static_cast<int>(square.width);
    std::vector<uint8_t> pixels(static_cast<size_t>(side * side), 255);
    for (const dideveui::Element* module : screen_parts().qr_modules) {
        const doc::Rect box = module->get_base()->absolute_border_box();
        for (int y = 0; y < static_cast<int>(box.height); ++y)
            for (int x = 0; x < static_cast<int>(box.width); ++x)
                pixels[static_cast<size_t>((static_cast<int>(box.y - square.y) + y) * side +
                                           static_cast<int>(box.x - square.x) + x)] = 0;
    }
    std::string pgm = "P5\n" + std::to_string(side) + " " + std::to_string(side) + "\n255\n";
    pgm.append(pixels.begin(), pixels.end());
    return pgm;
}

inline std::string decoded(const std::string& pgm) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmor-qr-" + std::to_string(::getpid()) + ".pgm");
    std::ofstream(file, std::ios::binary) << pgm;
    std::string text;
    if (FILE* out = ::popen((std::string(ZBARIMG) + " --raw -q '" + file.string() + "'").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out) != nullptr)
            text += buffer;
        ::pclose(out);
    }
    std::filesystem::remove(file);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace kit_test
