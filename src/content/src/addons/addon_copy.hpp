// The copies the add-on installers make: a folder merged into another, or
// one file, each staying within the folder the user picked.
#pragma once

#include <filesystem>

namespace quarn::addons {

// The picked folder, made canonical; entries whose real place lies outside
// it are passed over, so a link never carries files in from elsewhere.
class Bounds {
public:
    explicit Bounds(const std::filesystem::path& picked);
    bool holds(const std::filesystem::path& entry) const;

private:
    std::filesystem::path root;
};

// Copies everything below `from` into `to`, creating it and overwriting
// files of the same name, removing nothing. False when any step failed;
// what was copied before stays.
bool merge_copy(const std::filesystem::path& from, const std::filesystem::path& to, const Bounds& bounds);
// Copies the file into the folder under its own name, overwriting.
bool copy_into(const std::filesystem::path& file, const std::filesystem::path& folder);

} // namespace quarn::addons
