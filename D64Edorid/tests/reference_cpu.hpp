// Fixture functions run on the reference CPU: qemu's user-mode MIPS running
// a program built from the fixtures and the request harness
// (fixtures/reference_harness.s), fed all requests at once.
#pragma once

#include "machine_state.hpp"

#include <velmor_test/mips_elf.hpp>

#include <filesystem>
#include <span>
#include <vector>

namespace d64_test {

class ReferenceCpu {
public:
    // FR=0 runs the o32 program on qemu-mips, FR=1 the n32 program on
    // qemu-mipsn32 with the R4000 (the VR4300's instruction set).
    explicit ReferenceCpu(FloatMode mode);

    uint32_t scratch_address() const { return scratch_; }
    // The state after each case, in order. Throws std::runtime_error when
    // qemu does not answer every request.
    std::vector<MachineState> run(std::span<const Case> cases) const;

private:
    FloatMode mode_;
    std::filesystem::path program_;
    velmor_test::MipsElf elf_;
    uint32_t scratch_;
};

} // namespace d64_test
