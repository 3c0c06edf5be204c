// A fresh app folder and resource folder for each test, the environment of a
// plain start, and waits on the content code's background threads.
#pragma once

#include <environment_override.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace content_test {

class ContentTest : public testing::Test {
protected:
    ContentTest();
    ~ContentTest() override;

    const std::filesystem::path& app() const { return app_; }
    const std::filesystem::path& resources() const { return resources_; }
    std::filesystem::path paks() const { return app_ / "paks"; }
    std::filesystem::path rosters() const { return app_ / "rosters"; }
    const std::filesystem::path& root() const { return root_; }

    // Sets a variable until the test ends (an empty optional unsets it); the
    // name is a literal.
    void set_variable(const char* name, const std::optional<std::string>& value);
    // Makes the content code read the disk again, as a new start would.
    static void forget_cached_files();

private:
    std::filesystem::path root_;
    std::filesystem::path app_;
    std::filesystem::path resources_;
    std::vector<std::unique_ptr<lantern_test::EnvironmentOverride>> variables_;
};

void write_text(const std::filesystem::path& path, const std::string& text);
std::string read_text(const std::filesystem::path& path);
// Every file below `folder` by its path relative to it, with its bytes.
std::map<std::string, std::string> tree(const std::filesystem::path& folder);

// Waits for the condition with a generous limit; true once it holds.
bool wait_until(const std::function<bool()>& condition);
// Waits until no roster check and no season download runs.
bool wait_for_background_work();

} // namespace content_test
