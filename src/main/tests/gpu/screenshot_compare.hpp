// A window of the real program compared with a stored reference picture:
// the program runs under the test's display, the window's pixels are taken
// until they come close to the reference (or its time is up), and a new
// reference is written when VELMOR_WRITE_REFERENCE names a file.
#pragma once

#include "picture_compare.hpp"
#include "program_run.hpp"

#include <quarn/product.hpp>
#include <velmor_test/window_capture.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quarn_test {

struct Screenshot {
    velmor_test::WindowPixels last;
    Comparison best;
    bool had_reference = false;
};

// `nudge`, when given, runs about once a second from the window's first
// showing until the picture matches (it may send a live command that only
// takes once the UI is up); the child ends with SIGTERM.
Screenshot screenshot_against(const Program& program, const std::string& reference_file,
                              const std::vector<std::pair<std::string, std::string>>& env,
                              const std::function<void()>& nudge = {});

// Whether the picture is close enough, with what was shown written beside
// the test's folder when it is not.
void expect_like_reference(const Screenshot& shot, const std::string& shown_name);

} // namespace quarn_test
