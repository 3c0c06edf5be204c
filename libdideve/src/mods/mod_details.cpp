// What user interfaces and mods learn about mods without touching their
// handles: summaries, thumbnails, dependency state, imports and
// deprecation.
#include <dideve/mods/mod_context.hpp>

namespace dideve::mods {

// An unknown id gives an empty optional. For an opened mod the summary is built anew on each call,
// so a caller that keeps one doesn't see later changes to the handle.
std::optional<ModDetails> ModContext::get_details_for_mod(const std::string& mod_id) const {
    const ModHandle* mod = find_opened_mod(mod_id);
    return mod == nullptr ? std::nullopt : std::optional<ModDetails>(mod->get_details());
}

// An empty game id asks for the mods of every game, while an id that isn't registered gives an
// empty list rather than all of them. The result follows mod_order, the order the user arranged,
// so an opened mod without an entry there is left out.
std::vector<ModDetails> ModContext::get_all_mod_details(const std::string& mod_game_id) const {
    std::size_t game_index = no_game;
    if (!mod_game_id.empty()) {
        const auto game = registered_games.find(mod_game_id);
        if (game == registered_games.end()) {
            return {};
        }
        game_index = game->second;
    }
    std::vector<ModDetails> details;
    for (const std::size_t index : mod_order) {
        const ModHandle& mod = opened_mods[index];
        // With an empty id game_index is still no_game; the first test then decides alone and the
        // index is never used.
        if (mod_game_id.empty() || mod.targets_game(game_index)) {
            details.push_back(mod.get_details());
        }
    }
    return details;
}

// Returns a reference, not a copy: either the vector inside the mod's handle or the shared empty
// one for an unknown id. It must not be kept beyond the life of that handle.
const std::vector<char>& ModContext::get_mod_thumbnail(const std::string& mod_id) const {
    const ModHandle* mod = find_opened_mod(mod_id);
    return mod == nullptr ? empty_thumbnail : mod->thumbnail;
}

// The tests run from declaration to presence to version, and the first that fails names the
// status. NotLoaded says nothing about whether the dependency was optional; the caller has to look
// that up.
DependencyStatus ModContext::is_dependency_met(std::size_t mod_index, const std::string& dependency_id) const {
    if (mod_index >= opened_mods.size()) {
        return DependencyStatus::NotDeclared;
    }
    const ModManifest& manifest = opened_mods[mod_index].manifest;
    const auto declared = manifest.dependencies_by_id.find(dependency_id);
    if (declared == manifest.dependencies_by_id.end()) {
        return DependencyStatus::NotDeclared;
    }
    const auto loaded = loaded_mods_by_id.find(dependency_id);
    if (loaded == loaded_mods_by_id.end()) {
        return DependencyStatus::NotLoaded;
    }
    // The declared version is a minimum, and an equal one is enough. With 1.2.0 declared, a loaded
    // 1.1.5 is VersionTooOld, while 1.2.0 and 1.3.0 are Met.
    if (version_lower_than(opened_mods[loaded->second].manifest.version,
                           manifest.dependencies[declared->second].version)) {
        return DependencyStatus::VersionTooOld;
    }
    return DependencyStatus::Met;
}

ModImportInfo ModContext::get_mod_import_info(std::size_t mod_index, std::size_t import_index) const {
    // The mod index has to be tested first, because the second test already subscripts opened_mods
    // with it. Either index out of range gives an empty result.
    if (mod_index >= opened_mods.size() ||
        import_index >= opened_mods[mod_index].recompiler_context.import_symbols.size()) {
        return {};
    }
    const D64Edorid::Context& context = opened_mods[mod_index].recompiler_context;
    const D64Edorid::ImportSymbol& import = context.import_symbols[import_index];
    return {context.dependencies[import.dependency_index], import.name};
}

// Deprecation covers the recorded version and everything below it. With 1.2.0 recorded, 1.1.0 and
// 1.2.0 are deprecated and 1.3.0 is not.
bool ModContext::is_mod_deprecated(const std::string& mod_id, const Version& version) const {
    const auto found = deprecated_mods.find(mod_id);
    if (found == deprecated_mods.end() || found->second.status == DeprecationStatus::NotDeprecated) {
        return false;
    }
    const Version& deprecated = found->second.version;
    // An entry whose numbers equal every_version and that has no suffix is a marker, not a limit:
    // it deprecates the mod at any version, so the comparison below is skipped.
    const bool every = deprecated.major == every_version.major && deprecated.minor == every_version.minor &&
                       deprecated.patch == every_version.patch && deprecated.suffix.empty();
    return every || !version_lower_than(deprecated, version);
}

DeprecationStatus ModContext::get_mod_deprecation_status(const std::string& mod_id) const {
    const auto found = deprecated_mods.find(mod_id);
    return found == deprecated_mods.end() ? DeprecationStatus::NotDeprecated : found->second.status;
}

// every_version is returned both for a mod without an entry and for one deprecated as a whole.
// Only get_mod_deprecation_status tells the two apart.
Version ModContext::get_mod_deprecation_version(const std::string& mod_id) const {
    const auto found = deprecated_mods.find(mod_id);
    return found == deprecated_mods.end() ? every_version : found->second.version;
}

} // namespace dideve::mods
