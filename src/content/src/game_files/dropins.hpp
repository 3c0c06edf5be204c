// The files art_init collects before it writes them into the image: the
// logo-patched title images and the files of the drop-in folders.
#pragma once

#include "toc.hpp"

#include <content/art_dropins.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

struct DropIn {
    std::string name; // lower case, extension included
    std::vector<uint8_t> bytes;
};

enum class Branding { supported, rebranded };

// Pastes the program's logo patches over the title images they are made for;
// a first image that is not the supported ROM's marks the ROM rebranded and
// ends the step.
Branding collect_logo_patches(std::span<const uint8_t> rom, const toc::Toc& table,
                              std::span<const logo27_files::Original> logos, std::vector<DropIn>& files);

// The folder's files with one of the extensions (lower case, dot included);
// refused ones get a notice each.
void collect_folder(const std::filesystem::path& folder, std::initializer_list<std::string_view> extensions,
                    std::vector<DropIn>& files);

} // namespace quarn
