// The scale a texture shift value applies to texture coordinates: shifts
// 0-10 divide by 2^shift, 11-15 multiply by 32, 16, 8, 4 and 2.
#pragma once

namespace Lantern {

inline constexpr float ShiftScaleMap[16] = {1.0f,      1.0f / 2,   1.0f / 4,   1.0f / 8,   1.0f / 16,   1.0f / 32,
                                            1.0f / 64, 1.0f / 128, 1.0f / 256, 1.0f / 512, 1.0f / 1024, 32.0f,
                                            16.0f,     8.0f,       4.0f,       2.0f};

} // namespace Lantern
