/*
 * Makes each test's picks and temporary folders and points TMPDIR at the latter, so that
 * scratch_empty can show whether an install left anything behind.
 */
#include "addon_fixture.hpp"

namespace fs = std::filesystem;

namespace addon_test {

AddonTest::AddonTest() {
    fs::create_directories(picks());
    fs::create_directories(scratch());
    set_variable("TMPDIR", scratch().string());
}

fs::path AddonTest::pick_file(const std::string& name, const std::string& text) const {
    const fs::path path = picks() / name;
    content_test::write_text(path, text);
    return path;
}

bool AddonTest::scratch_empty() const { return fs::is_empty(scratch()); }

} // namespace addon_test
