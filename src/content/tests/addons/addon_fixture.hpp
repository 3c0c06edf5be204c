// An app folder, a folder the user picks from and a temporary folder of the
// test's own, with small builders of the files add-ons are made of.
#pragma once

#include "support/content_fixture.hpp"

#include <content/addons.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace addon_test {

class AddonTest : public content_test::ContentTest {
public:
    AddonTest();

    std::filesystem::path picks() const { return root() / "picks"; }
    std::filesystem::path scratch() const { return root() / "tmp"; }
    // Writes a file below the picks folder and returns its path.
    std::filesystem::path pick_file(const std::string& name, const std::string& text = "x") const;
    // The files of the app folder by relative path.
    std::map<std::string, std::string> app_files() const { return content_test::tree(app()); }
    bool scratch_empty() const;
};

} // namespace addon_test
