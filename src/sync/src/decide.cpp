/*
 * Judges how another device's pak relates to the one here. The seasons inside both paks are
 * compared first, using each side's lineage, and the sets of pak hashes each device has seen then
 * confirm, contradict or replace that result. Where the evidence points both ways the verdict is a
 * conflict, so neither side is silently preferred.
 */
#include <sync/folders.hpp>
#include <sync/plan.hpp>

#include <saves/pak_image.hpp>

namespace quarn::savesync {
namespace {

// Several flags can be set at once, as each season adds its own; decide treats both sides ahead
// like a divergence.
struct Flags {
    bool theirs_ahead = false;
    bool mine_ahead = false;
    bool diverged = false;
};

// A season only they have counts for them unless this device once held
// that very generation; one only this device has counts against them
// unless they once held it, and is otherwise a divergence.
Flags compare_seasons(const Bytes& mine, const Bytes& theirs, const Lineage& mine_lineage,
                      const Lineage& their_lineage) {
    const SeasonMap my_seasons = pak_seasons(mine);
    const SeasonMap their_seasons = pak_seasons(theirs);
    std::set<uint64_t> ids;
    for (const auto& [id, season] : my_seasons)
        ids.insert(id);
    for (const auto& [id, season] : their_seasons)
        ids.insert(id);
    Flags flags;
    // The ids come from both maps, so a season that only one side has is compared too.
    for (const uint64_t id : ids) {
        const auto my_season = my_seasons.find(id);
        const auto their_season = their_seasons.find(id);
        const bool in_mine = my_season != my_seasons.end();
        const bool in_theirs = their_season != their_seasons.end();
        const SeasonMark my_mark =
            in_mine ? SeasonMark{id, my_season->second.first, my_season->second.second} : SeasonMark{};
        const SeasonMark their_mark =
            in_theirs ? SeasonMark{id, their_season->second.first, their_season->second.second} : SeasonMark{};
        if (in_mine && in_theirs) {
            const uint32_t my_gen = my_season->second.first;
            const uint32_t their_gen = their_season->second.first;
            // At equal generations the checksums decide. Otherwise the higher side is ahead only
            // if its lineage contains the lower side's exact mark. With generation 4 here and 6
            // there, theirs_ahead needs our mark, id, 4 and checksum, in their lineage; without it
            // the two grew apart and diverged is set.
            if (my_gen == their_gen)
                flags.diverged = flags.diverged || my_season->second.second != their_season->second.second;
            else if (their_gen > my_gen)
                (their_lineage.count(my_mark) != 0 ? flags.theirs_ahead : flags.diverged) = true;
            else
                (mine_lineage.count(their_mark) != 0 ? flags.mine_ahead : flags.diverged) = true;
        } else if (in_theirs) {
            (mine_lineage.count(their_mark) != 0 ? flags.mine_ahead : flags.theirs_ahead) = true;
        } else {
            (their_lineage.count(my_mark) != 0 ? flags.theirs_ahead : flags.diverged) = true;
        }
    }
    return flags;
}

} // namespace

const char* verdict_name(Verdict verdict) {
    switch (verdict) {
    case Verdict::same:
        return "same";
    case Verdict::fresh:
        return "new";
    case Verdict::newer:
        return "newer";
    case Verdict::older:
        return "older";
    case Verdict::conflict:
        return "conflict";
    }
    return "?";
}

Verdict decide(const Bytes& mine, const Bytes& theirs, const Lineage& mine_lineage, const Lineage& their_lineage,
               const SeenSet& mine_seen, const SeenSet& their_seen, std::string& why) {
    // Nothing can be lost here, so theirs is fresh, unless both are blank with the same bytes.
    if (blank(mine)) {
        why = "nothing here";
        return blank(theirs) && theirs == mine ? Verdict::same : Verdict::fresh;
    }
    if (theirs == mine) {
        why = "the same pak";
        return Verdict::same;
    }
    const Flags flags = compare_seasons(mine, theirs, mine_lineage, their_lineage);
    const bool had_theirs = mine_seen.count(sha256(theirs)) != 0;
    const bool they_had_mine = their_seen.count(sha256(mine)) != 0;
    // This comes before the hash sets are used, because no pak history can settle seasons that
    // changed on both sides.
    if (flags.diverged || (flags.theirs_ahead && flags.mine_ahead)) {
        why = "seasons both changed";
        return Verdict::conflict;
    }
    if (flags.theirs_ahead) {
        why = "their seasons carry on from these";
        // Their seasons are ahead, but if this device has had their pak and they never had this
        // one, the history says the opposite. The two contradict each other, so it becomes a
        // conflict; the mine_ahead case mirrors this.
        return had_theirs && !they_had_mine ? Verdict::conflict : Verdict::newer;
    }
    if (flags.mine_ahead) {
        why = "these seasons carry on from theirs";
        return they_had_mine && !had_theirs ? Verdict::conflict : Verdict::older;
    }
    // No season flag is set from here on, so the difference lies elsewhere in the pak and only the
    // hashes can tell who saved last. When both or neither had the other's pak, they can't tell,
    // and it ends as a conflict.
    if (they_had_mine && !had_theirs) {
        why = "their device had this pak and saved since";
        return Verdict::newer;
    }
    if (had_theirs && !they_had_mine) {
        why = "this device had their pak and saved since";
        return Verdict::older;
    }
    why = "both changed";
    return Verdict::conflict;
}

SeasonMap pak_seasons(const Bytes& image) {
    SeasonMap seasons;
    if (image.size() != pakimg::image_size)
        return seasons;
    for (const pakimg::Stub& stub : pakimg::stubs(image.data())) {
        const auto found = seasons.find(stub.id);
        // Of several stubs with one id the highest generation wins: 3, 5, 4 leaves 5. The first
        // stays on a tie.
        if (found == seasons.end() || found->second.first < stub.gen)
            seasons[stub.id] = {stub.gen, stub.crc};
    }
    return seasons;
}

// A plan is a value the screens hold and change; only a folder name of the
// known forms ever becomes a path.
std::vector<std::filesystem::path> staged_folders(const Env& env, const Plan& plan) {
    std::vector<std::filesystem::path> folders;
    for (const FolderPlan& folder : plan.folders) {
        if (folder.take && parse_folder(folder.folder).ok)
            folders.push_back(folder_path(env, folder.folder));
    }
    return folders;
}

} // namespace quarn::savesync
