// CPUs without a vector kernel set of their own run the portable one.
#include "audio_kernels.hpp"

namespace dideve::rsp::audio {

const Kernels* native_kernels() { return nullptr; }

} // namespace dideve::rsp::audio
