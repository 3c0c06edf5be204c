// The calling conventions the emitter writes code for.
#pragma once

#include <cstdint>

namespace native_emitter {

enum class CallingConvention : uint8_t {
    SystemV, // x86-64 Linux, BSD and macOS
    Windows, // x86-64 Windows
};

// The convention of the code this program was built as.
constexpr CallingConvention host_calling_convention() {
#if defined(_WIN32)
    return CallingConvention::Windows;
#else
    return CallingConvention::SystemV;
#endif
}

} // namespace native_emitter
