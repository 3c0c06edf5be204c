// The one-pole low-pass filter of an effect section: its gain and the
// powers of the pole that the pole-filter command reads as coefficients.
#include "effects.hpp"
#include "records.hpp"

using namespace boot;
using namespace boot::audio;

void boot::audio::init_low_pass(uint8_t* rdram, uint32_t filter, uint32_t scale) {
    const int32_t pole = read_s16(rdram, filter + low_pass::cutoff) >> 1;
    word(rdram, filter + low_pass::first) = 1;
    write_s16(rdram, filter + low_pass::gain, 0x4000 - pole);
    for (uint32_t i = 0; i < 8; ++i)
        write_s16(rdram, filter + low_pass::coefficients + 2 * i, 0);
    write_s16(rdram, filter + low_pass::coefficients + 2 * 8, pole);
    const double s = read_double(rdram, scale);
    const double f = static_cast<double>(pole) / s;
    double x = f;
    for (uint32_t i = 9; i < 16; ++i) {
        x = x * f;
        write_s16(rdram, filter + low_pass::coefficients + 2 * i, truncate_to_word(x * s));
    }
}

// a0 low-pass filter.
extern "C" void init_lpfilter(uint8_t* rdram, dideve_context* ctx) {
    init_low_pass(rdram, low(ctx->r4), low_pass_scale);
}
