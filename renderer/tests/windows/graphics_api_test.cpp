#include "lantern/config/lantern_configuration.hpp"

#include <gtest/gtest.h>

namespace {

using API = Lantern::UserConfiguration::GraphicsAPI;
using Lantern::UserConfiguration;

// These tests always run under Wine. The build carries no DXIL shaders, so
// Direct3D 12 is created but draws nothing.
TEST(WindowsGraphicsApi, AutomaticIsVulkanUnderWineAndEveryOtherChoiceStands) {
    struct Case {
        API asked;
        API resolved;
        bool supported;
        bool drawn;
    };
    const Case cases[] = {
        {API::Automatic, API::Vulkan, true, true},
        {API::D3D12, API::D3D12, true, false},
        {API::Vulkan, API::Vulkan, true, true},
        // Metal stays Metal, and this platform refuses it.
        {API::Metal, API::Metal, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.asked));
        EXPECT_EQ(UserConfiguration::resolveGraphicsAPI(c.asked), c.resolved);
        EXPECT_EQ(UserConfiguration::isGraphicsAPISupported(c.asked), c.supported);
        EXPECT_EQ(UserConfiguration::canDrawWith(c.asked), c.drawn);
    }
}

} // namespace
