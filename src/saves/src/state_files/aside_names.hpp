// Names for a saved game that is set aside (declined, failed, from another
// version, replaced by a newer one). Each set-aside game keeps a name of its
// own, so an older one is never replaced by the next; the games of each kind
// are numbered in the order they were set aside, and only the newest few of
// a kind are kept: each is about as big as console RAM.
#pragma once

#include <filesystem>
#include <string>

namespace quarn {

// A file name with the place marked where a number goes: the first name is
// `head` + `tail`, the next `head` + "-2" + `tail`, and so on.
struct AsidePattern {
    std::string head;
    std::string tail;
};

// A kind of set-aside game: its state file's names and its text's.
struct AsideKind {
    AsidePattern state;
    AsidePattern text;
};

inline const AsideKind declined_games{{"quit.declined", ".state"}, {"quit.declined", ".txt"}};
inline const AsideKind failed_games{{"quit.state.failed", ""}, {"quit.txt.failed", ""}};
inline const AsideKind unreadable_games{{"quit.unreadable", ".state"}, {"quit.unreadable", ".txt"}};
inline const AsideKind old_version_games{{"quit.old-version", ".state"}, {"quit.old-version", ".txt"}};
inline const AsideKind older_games{{"quit.state.older", ""}, {"quit.txt.older", ""}};

struct AsideNames {
    std::filesystem::path state;
    std::filesystem::path text;
};

// The number in a name of the pattern (1 for `head` + `tail`); 0 when the
// name is not one of the pattern's.
int aside_number(const std::string& name, const AsidePattern& pattern);
// One past the highest number either name has in the folder, so that the
// newest game of a kind always has the highest number.
AsideNames free_aside_names(const std::filesystem::path& folder, const AsideKind& kind);
// Removes all but the `keep` highest-numbered games of the kind, each with
// its text, and logs each one removed.
void prune_aside_games(const std::filesystem::path& folder, const AsideKind& kind, size_t keep);

} // namespace quarn
