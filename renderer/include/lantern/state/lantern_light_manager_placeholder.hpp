// Stands in for the light manager of a projection until the lighting code
// lands: it holds no lights and resetting it does nothing.
#pragma once

namespace Lantern {

struct LightManager {
    void reset() {}
};

} // namespace Lantern
