#include "lantern/config/lantern_configuration.hpp"

#include <gtest/gtest.h>

namespace {

using API = Lantern::UserConfiguration::GraphicsAPI;
using Lantern::UserConfiguration;

// These tests always run under Wine.
TEST(WindowsGraphicsApi, AutomaticIsVulkanUnderWineAndEveryOtherChoiceStands) {
    struct Case {
        API asked;
        API resolved;
        bool supported;
    };
    const Case cases[] = {
        {API::Automatic, API::Vulkan, true},
        {API::D3D12, API::D3D12, true},
        {API::Vulkan, API::Vulkan, true},
        // Metal stays Metal, and this platform refuses it.
        {API::Metal, API::Metal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        EXPECT_EQ(UserConfiguration::resolveGraphicsAPI(c.asked), c.resolved);
        EXPECT_EQ(UserConfiguration::isGraphicsAPISupported(c.asked), c.supported);
    }
}

} // namespace
