// What the settings use of the renderer context: the device's capabilities,
// known once the renderer is set up (0 and false before).
#pragma once

namespace dideveui::renderer {

// The best MSAA level the device offers for both colour and depth targets:
// 0 none, 1 2X, 2 4X, 3 8X.
int LanternMaxMSAA();
bool LanternSamplePositionsSupported();
bool LanternHighPrecisionFBEnabled();

} // namespace dideveui::renderer
