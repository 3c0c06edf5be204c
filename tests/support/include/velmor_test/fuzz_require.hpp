// What a fuzz target insists on: a broken promise ends the run at once, so
// the fuzzer keeps the input that broke it.
#pragma once

#include <cstdlib>

namespace velmor_test {

inline void fuzz_require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace velmor_test
