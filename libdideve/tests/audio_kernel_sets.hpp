// The audio tests run every case through each kernel set the CPU has: the
// portable one and the vector one must both match the reference.
#pragma once

#include "rsp/audio_kernels.hpp"

#include <gtest/gtest.h>

#include <string>

namespace audio_test {

using dideve::rsp::audio::KernelSet;

inline const auto all_kernel_sets = testing::Values(KernelSet::portable, KernelSet::native);

inline std::string kernel_set_name(KernelSet set) { return set == KernelSet::portable ? "Portable" : "Native"; }

// Switches to a set for one test and back to the one in use after it.
class UsingKernelSet {
public:
    explicit UsingKernelSet(KernelSet set)
        : before_(dideve::rsp::audio::kernel_set_in_use()), available_(dideve::rsp::audio::use_kernel_set(set)) {}
    ~UsingKernelSet() { dideve::rsp::audio::use_kernel_set(before_); }
    UsingKernelSet(const UsingKernelSet&) = delete;
    UsingKernelSet& operator=(const UsingKernelSet&) = delete;

    bool available() const { return available_; }

private:
    KernelSet before_;
    bool available_;
};

} // namespace audio_test
