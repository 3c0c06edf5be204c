// A pack's team edits: renamed and re-rated teams and players, applied only
// when every player the pack expects is still in his slot.
#include "ascii_case.hpp"
#include "team_build.hpp"

#include <content/art_dropins.hpp>
#include <quarn/notices.hpp>

#include <cstdio>

namespace quarn {

namespace {

using namespace teamdata;

// The announcer's banks name a team by the first 8 letters of its nickname.
constexpr std::size_t bank_name_length = 8;

// Every expectation is compared with the table as it was built, before any
// edit, so an edit cannot satisfy a later expectation.
bool expectations_hold(const Store& store, const pack::Pack& pack) {
    for (const pack::TeamEdit& edit : pack.teams) {
        const Team* team = store.find(edit.franchise);
        if (team == nullptr)
            continue;
        for (const pack::PlayerEdit& player : edit.players) {
            if (!player.expect_last || team->last(player.slot) == *player.expect_last)
                continue;
            post_notice("Content pack '" + pack.title + "' wasn't applied: " + edit.franchise + " slot " +
                        std::to_string(player.slot) + " is \"" + team->last(player.slot) + "\", not \"" +
                        *player.expect_last + "\".");
            return false;
        }
    }
    return true;
}

} // namespace

void apply_player_fields(Team& team, const pack::PlayerEdit& player) {
    if (player.last)
        team.set_last(player.slot, *player.last);
    if (player.number)
        team.set_number(player.slot, *player.number);
    if (player.size)
        team.set_scale(player.slot, *player.size);
    if (player.skin)
        team.set_skin(player.slot, *player.skin);
    if (player.heavy)
        team.set_heavy(player.slot, *player.heavy);
}

void apply_ratings(Team& team, const pack::Ratings& ratings) {
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        if (ratings[i])
            team.set_rating(static_cast<int>(i), *ratings[i]);
    }
}

bool apply_team_edits(Store& store, const pack::Pack& pack) {
    if (!expectations_hold(store, pack))
        return false;
    for (const pack::TeamEdit& edit : pack.teams) {
        Team* team = store.find(edit.franchise);
        if (team == nullptr)
            continue;
        if (edit.city)
            team->set_city(*edit.city);
        if (edit.nickname)
            team->set_nickname(*edit.nickname);
        if (edit.select)
            team->set_select(*edit.select);
        if (edit.abbr)
            team->set_abbr(*edit.abbr);
        apply_ratings(*team, edit.ratings);
        // Renaming alone keeps the announcer's call; only the pack silences it.
        for (const pack::PlayerEdit& player : edit.players) {
            apply_player_fields(*team, player);
            if (player.silence_call)
                team->clear_call(player.slot);
        }
    }
    for (Team& team : store.teams) {
        const int pause = announcer_vs_pause(lower_case(team.nickname_text().substr(0, bank_name_length)));
        if (pause > 0)
            team.set_vs_pause(pause);
    }
    std::fprintf(stderr, "[pack] applied '%s' (%zu team edits)\n", pack.title.c_str(), pack.teams.size());
    return true;
}

} // namespace quarn
