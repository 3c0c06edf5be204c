// What a piece of work writes to standard error, where the program's log
// lines go.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace content_test {

inline std::string logged(const std::function<void()>& work) {
    testing::internal::CaptureStderr();
    work();
    return testing::internal::GetCapturedStderr();
}

} // namespace content_test
