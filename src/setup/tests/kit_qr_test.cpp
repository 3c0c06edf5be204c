/*
 * Shows a setup screen with a QR text, then checks the square's size, the caption and what zbarimg
 * reads from it.
 */
#include "qr_picture.hpp"

namespace kit_test {
namespace {

using KitQr = Kit;

TEST_F(KitQr, TheCodeIsAWhiteSquareOfNineDpModulesThatDecodesToTheText) {
    quarn::firstrun_ui::Screen screen;
    // 23 bytes: a code of 25 by 25 modules at level Medium.
    screen.qr_text = "https://get.example.org";
    screen.qr_caption = "get.example.org";
    show(screen);
    // Ends the test on null, since the next line and `painted_square` dereference it.
    ASSERT_NE(screen_parts().qr, nullptr);
    const doc::Rect square = screen_parts().qr->get_base()->absolute_border_box();
    // 225 for the modules plus 54, six modules' worth: 279 a side.
    EXPECT_FLOAT_EQ(square.width, 9 * 25 + 54);
    EXPECT_FLOAT_EQ(square.height, 9 * 25 + 54);
    EXPECT_EQ(text_of(screen_parts().qr_caption), "get.example.org");
    EXPECT_EQ(decoded(painted_square()), "https://get.example.org");
}

} // namespace
} // namespace kit_test
