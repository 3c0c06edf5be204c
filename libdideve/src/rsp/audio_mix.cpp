// The gain mixer: adds a buffer, scaled by a signed gain, onto another.
#include "audio_microcode.hpp"

namespace dideve::rsp::audio {

void mix(Run& run) {
    VectorUnit& vu = run.vu;
    const Vector gain = splat(static_cast<int16_t>(run.w0));
    const Vector keep = splat(constant_lane(constants_50, 5));
    const uint32_t input = work_address(run.w1 >> 16);
    const uint32_t output = work_address(run.w1 & 0xFFFF);
    Vector& in = vu.reg[mix_input];
    Vector& out = vu.reg[mix_output];
    for (uint32_t b = 0; b < blocks; ++b) {
        load_quad(out, output + 16 * b);
        load_quad(in, input + 16 * b);
        vmulf(vu, out, keep);
        out = vmacf(vu, in, gain);
        store_quad(out, output + 16 * b);
    }
}

} // namespace dideve::rsp::audio
