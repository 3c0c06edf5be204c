// The files added to the game's file system at start: collected while the
// game starts, then written once into a new ROM image. Registration is open
// until the commit and closed for good afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quarn {

class AddedFiles {
public:
    bool register_file(const std::string& name, std::vector<uint8_t> data);
    void register_exact(const std::string& name, std::vector<uint8_t> data);
    void mark(int mark);
    uint32_t cart_count(int mark) const;
    // Closes registration; the new image when files were added to `rom`.
    std::optional<std::vector<uint8_t>> commit(std::span<const uint8_t> rom);
    int file_index(const std::string& name) const;

private:
    struct NewFile {
        std::string name;
        std::vector<uint8_t> bytes;
    };

    std::vector<NewFile> pending_;
    bool committed_ = false;
    std::map<std::string, int> added_;
    // The table size before the commit added files; none until it did.
    std::optional<uint32_t> original_;
    std::array<uint64_t, 3> marks_{};
};

// The program's added files.
AddedFiles& added_files();

// The registered form of a name: lower case, with a "~" in front.
std::string fs_name(const std::string& name);

} // namespace quarn
