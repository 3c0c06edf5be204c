// Builds small functions with the emitter and runs them under either
// calling convention: Windows-convention code is called (and calls back)
// through functions declared with the Microsoft ABI, which x86-64 Linux
// compilers support.
#pragma once

#include <native_emitter/emitter.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace emitter_test {

using native_emitter::CallingConvention;

#define MICROSOFT_ABI __attribute__((ms_abi))

using SystemVFunction = void (*)(void*, void*);
using WindowsFunction = void(MICROSOFT_ABI*)(void*, void*);

// The same host function for either convention.
template <typename SystemV, typename Windows>
const void* for_convention(CallingConvention convention, SystemV system_v, Windows windows) {
    return convention == CallingConvention::Windows ? reinterpret_cast<const void*>(windows)
                                                    : reinterpret_cast<const void*>(system_v);
}

class Harness {
public:
    explicit Harness(CallingConvention convention) : convention(convention), emitter(convention) {}

    // Starts a function with a frame; its label is the entry.
    native_emitter::Label begin_function() {
        const native_emitter::Label entry = emitter.new_label();
        emitter.bind(entry);
        emitter.enter_function();
        return entry;
    }

    // Generates the block and makes it executable.
    void finish() {
        block = emitter.generate();
        ASSERT_TRUE(block.has_value());
        ASSERT_TRUE(block->make_executable());
    }

    void run(native_emitter::Label entry, void* first, void* second) const {
        void* code = block->data() + emitter.offset_of(entry);
        if (convention == CallingConvention::Windows) {
            reinterpret_cast<WindowsFunction>(code)(first, second);
        } else {
            reinterpret_cast<SystemVFunction>(code)(first, second);
        }
    }

    CallingConvention convention;
    native_emitter::Emitter emitter;
    std::optional<native_emitter::CodeBlock> block;
};

inline std::string convention_name(const testing::TestParamInfo<CallingConvention>& info) {
    return info.param == CallingConvention::Windows ? "Windows" : "SystemV";
}

#define EMITTER_CONVENTIONS                                                                                  \
    testing::Values(native_emitter::CallingConvention::SystemV, native_emitter::CallingConvention::Windows), \
        emitter_test::convention_name

} // namespace emitter_test
