// The camera team select draws its team figures with: low behind the two
// figures, looking ahead along the field.
#include "selection_code.hpp"

using namespace ovl_b;

namespace {

namespace camera {
inline constexpr uint32_t eye = 0x00; // x, y, z floats
inline constexpr uint32_t aim = 0x0C; // x, y, z floats
inline constexpr uint32_t up = 0x18;  // x, y, z floats
inline constexpr uint32_t near_distance = 0x24;
inline constexpr uint32_t far_distance = 0x28;
inline constexpr uint32_t scale = 0x2C;
} // namespace camera

void write_vector(uint8_t* rdram, uint32_t address, float x, float y, float z) {
    write_float(rdram, address, x);
    write_float(rdram, address + 4, y);
    write_float(rdram, address + 8, z);
}

} // namespace

// a0: the camera record to fill.
extern "C" void ovl_b_func_802F8530(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    write_vector(rdram, record + camera::eye, 0.0f, 12.0f, -5.0f);
    write_vector(rdram, record + camera::aim, 0.0f, 10.0f, 65.0f);
    write_vector(rdram, record + camera::up, 0.0f, 1.0f, 0.0f);
    word(rdram, record + camera::near_distance) = 10;
    word(rdram, record + camera::far_distance) = 3000;
    write_float(rdram, record + camera::scale, 1.0f);
}
