// Names for a saved game that is set aside (declined, failed, from another
// version, replaced by a newer one). Each set-aside game keeps a name of its
// own, so an older one is never replaced by the next.
#pragma once

#include <filesystem>
#include <string>

namespace quarn {

// A file name with the place marked where a number goes: the first free
// name is `head` + `tail`, the next `head` + "-2" + `tail`, and so on.
struct AsidePattern {
    std::string head;
    std::string tail;
};

struct AsideNames {
    std::filesystem::path state;
    std::filesystem::path text;
};

// The first number for which neither name is taken in the folder.
AsideNames free_aside_names(const std::filesystem::path& folder, const AsidePattern& state, const AsidePattern& text);

} // namespace quarn
