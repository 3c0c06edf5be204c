// Where roster updates come from: a hub (any HTTP address serving the
// files), a GitHub repository read with the user's token, or a local folder.
#pragma once

#include <string>

namespace quarn {

struct RosterSource {
    // The user's bearer token for GitHub; empty without a repository.
    std::string token;
    std::string folder;
    // Ends with "/".
    std::string hub;
    // "owner/name".
    std::string repo;

    bool usable() const { return !folder.empty() || !hub.empty() || !token.empty(); }
    // Reads one file of the source into `out`, at most `limit` bytes; false
    // (logged for the network) when it can't be had.
    bool get(const std::string& name, size_t limit, std::string& out) const;
};

// Read afresh by every check.
RosterSource roster_source();
// The hub or folder alone, as the Settings summary names it.
std::string roster_hub_setting();
// The user's token: QUARN_ROSTER_TOKEN, else the secret store. A "token"
// file in the rosters folder moves into the store first.
std::string roster_token();
// The token the user stored (the variable aside).
std::string stored_roster_token();
// Whether the user has stored a token, as far as is known without asking the
// secret store (which may keep a caller waiting): a token file not yet moved,
// or a stored token that a check has read.
bool stored_roster_token_known();

} // namespace quarn
