// The 32 franchises: the vocabulary of team ids that every content pack,
// pack season and league pak names teams by, each with the nicknames its
// team has gone by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

struct Franchise {
    std::string id;
    // The first is the one the announcer calls a league team built on it.
    std::vector<std::string> nicknames;
};

// All 32, in the order packs list them (not alphabetical by id).
const std::vector<Franchise>& franchises();
bool is_franchise(std::string_view id);
// The franchise's row, or null.
const Franchise* franchise(std::string_view id);
// The first franchise whose nicknames hold the text exactly (case
// included), or none.
std::optional<std::string> franchise_of_nickname(std::string_view nickname);

} // namespace quarn
