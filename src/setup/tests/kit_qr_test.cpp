#include "kit_fixture.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kit_test {
namespace {

// The QR square as laid out, painted into a grey map pixel for pixel: the
// white square and every dark module where the layout put it.
std::string painted_square()
{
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

std::string decoded(const std::string& pgm)
{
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

using KitQr = Kit;

TEST_F(KitQr, TheCodeIsAWhiteSquareOfNineDpModulesThatDecodesToTheText)
{
    quarn::firstrun_ui::Screen screen;
    // 22 bytes: a code of 25 by 25 modules at level Medium.
    screen.qr_text = "https://get.example.org";
    screen.qr_caption = "get.example.org";
    show(screen);
    ASSERT_NE(screen_parts().qr, nullptr);
    const doc::Rect square = screen_parts().qr->get_base()->absolute_border_box();
    EXPECT_FLOAT_EQ(square.width, 9 * 25 + 54);
    EXPECT_FLOAT_EQ(square.height, 9 * 25 + 54);
    EXPECT_EQ(text_of(screen_parts().qr_caption), "get.example.org");
    EXPECT_EQ(decoded(painted_square()), "https://get.example.org");
}

} // namespace
} // namespace kit_test
