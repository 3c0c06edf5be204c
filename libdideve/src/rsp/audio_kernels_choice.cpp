// The kernel set in use: the CPU's vector set when it has one, chosen once
// at start.
#include "audio_kernels.hpp"

#include <atomic>

namespace dideve::rsp::audio {

namespace {

const Kernels* best_kernels() {
    const Kernels* native = native_kernels();
    return native != nullptr ? native : &portable_kernels;
}

std::atomic<const Kernels*> kernels_in_use{best_kernels()};

} // namespace

const Kernels& kernels() { return *kernels_in_use.load(std::memory_order_relaxed); }

bool use_kernel_set(KernelSet set) {
    const Kernels* chosen = set == KernelSet::native ? native_kernels() : &portable_kernels;
    if (chosen == nullptr) {
        return false;
    }
    kernels_in_use.store(chosen, std::memory_order_relaxed);
    return true;
}

KernelSet kernel_set_in_use() {
    return kernels_in_use.load(std::memory_order_relaxed) == &portable_kernels ? KernelSet::portable
                                                                               : KernelSet::native;
}

} // namespace dideve::rsp::audio
