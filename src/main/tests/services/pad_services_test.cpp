// The controllers' table as the program installs it: the receiver icons of
// the tall view ask the presentation's tall view, not the stand-ins of a
// program without one.
#include <quarn/device_services.hpp>

#include <input/services.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>

#include <gtest/gtest.h>

namespace {

TEST(PadServices, TheReceiverIconsAskTheTallView) {
    quarn::install_pad_services();
    const quarn::InputServices& services = quarn::input_services();
    // A 1000 × 1600 window shows the 1500-row picture from its top with the
    // spare 100 rows as the hinge gap across its middle.
    EXPECT_FLOAT_EQ(services.tall_window_y(1000, 1600, 0.25f), 375);
    EXPECT_FLOAT_EQ(services.tall_window_y(1000, 1600, 0.75f), 1225);
    EXPECT_FALSE(services.tall_2d());
    quarn_tall_aspect_on = 1;
    EXPECT_TRUE(services.tall_2d()) << "the tall picture is on";
    quarn_tall_aspect_on = 0;
    float x = 0;
    float y = 0;
    EXPECT_FALSE(services.tall_carry(&x, &y, 0, 0, 0, 22)) << "no camera has been seen yet";
    quarn::set_input_services({});
}

} // namespace
