// The "Textures" tab: the loaded texture packs, the defaults of a pack
// loaded as a single folder, loading and unloading packs, saving the
// folder's database and dumping the game's textures for pack authors.
#include "lantern_developer_panel.hpp"

#include "lantern/inspector/lantern_file_dialog.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <imgui.h>

#include <mutex>
#include <string>
#include <vector>

namespace Lantern {

namespace {

// A copy of what the tab shows, so that drawing and the button handlers run after the cache's
// locks are released.
struct PackSummary {
    std::vector<std::string> directories;
    bool singleDirectory = false;
    ReplacementShift defaultShift = ReplacementShift::Half;
    ReplacementOperation defaultOperation = ReplacementOperation::Stream;
};

// Holds both mutexes while copying, since the reference below points into the shared map. Code
// that takes both must keep to one order, or two threads can deadlock.
PackSummary readPackSummary(TextureCache& cache) {
    std::lock_guard packLock(cache.packTablesMutex);
    std::lock_guard lock(cache.textureMapMutex);
    const ReplacementMap& map = cache.textureMap.replacementMap;
    PackSummary summary;
    for (const ReplacementDirectory& directory : map.directories) {
        summary.directories.push_back(directory.dirOrZipPath.string());
    }
    // An editable database is what counts as a single directory here; it enables the combos and
    // the button that removes unused entries.
    summary.singleDirectory = map.databaseEditable;
    summary.defaultShift = map.database.configuration.defaultShift;
    summary.defaultOperation = map.database.configuration.defaultOperation;
    return summary;
}

void drawDefaults(TextureCache& cache, const PackSummary& summary) {
    // The enum's integer value is the index into these labels and the chosen index is cast back,
    // so their order has to follow the enumerators.
    static const char* const shifts[] = {"None", "Half"};
    static const char* const operations[] = {"Preload", "Stream", "Stall"};
    // Disabled combos still show the current defaults. The matching end call has to run on every
    // path.
    ImGui::BeginDisabled(!summary.singleDirectory);
    int shift = int(summary.defaultShift);
    // True only in the frame the choice changes. The summary is a copy, so it keeps the old value
    // until the next call reads it again.
    if (ImGui::Combo("Default Shift", &shift, shifts, int(std::size(shifts)))) {
        cache.setReplacementDefaultShift(ReplacementShift(shift));
    }
    int operation = int(summary.defaultOperation);
    if (ImGui::Combo("Default Operation", &operation, operations, int(std::size(operations)))) {
        cache.setReplacementDefaultOperation(ReplacementOperation(operation));
    }
    ImGui::EndDisabled();
    if (summary.defaultOperation != ReplacementOperation::Stream) {
        ImGui::TextUnformatted("Operation modes other than 'Stream' are not good for performance.");
        ImGui::TextUnformatted("Only set this if you know what you're doing!");
    }
    if (!summary.singleDirectory) {
        ImGui::TextUnformatted("Properties can only be edited when loading a texture pack as a single directory.");
    }
}

// An empty path means that nothing was chosen, and the callers then leave the cache alone.
std::string askForPack() { return FileDialog::getOpenFilename({{"RTZ Files", "ltz"}}); }

// Asks for one pack or folder after another until none is chosen.
std::vector<ReplacementDirectory> askForMany(std::string (*ask)()) {
    // Picking A, then B, then cancelling gives A and B in that order; cancelling at once gives an
    // empty list.
    std::vector<ReplacementDirectory> chosen;
    for (std::string path = ask(); !path.empty(); path = ask()) {
        chosen.emplace_back(path, "");
    }
    return chosen;
}

// The summary was taken before any button was handled, so the buttons that depend on it follow a
// load or unload from the next call on.
void drawButtons(State& state, TextureCache& cache, const PackSummary& summary) {
    if (ImGui::Button("Load pack")) {
        if (const std::string path = askForPack(); !path.empty()) {
            cache.loadReplacementDirectory(ReplacementDirectory(path, ""));
        }
    }
    ImGui::SameLine();
    if (ImGui::Button("Load directory")) {
        if (const std::string path = FileDialog::getDirectoryPath(); !path.empty()) {
            cache.loadReplacementDirectory(ReplacementDirectory(path, ""));
        }
    }
    ImGui::SameLine();
    if (ImGui::Button("Save directory")) {
        cache.saveReplacementDatabase();
    }
    // The folder's path is also the on/off state: empty means no dump is running, and clearing it
    // stops one.
    if (state.textureDumpDirectory.empty()) {
        if (ImGui::Button("Start dumping textures")) {
            if (const std::string path = FileDialog::getDirectoryPath(); !path.empty()) {
                state.textureDumpDirectory = path;
                // Forgets the hashes recorded for an earlier dump, so the new folder starts with
                // an empty record. Cancelling the dialog leaves the path and the record as they
                // were.
                state.textureManager.dumpedHashSet.clear();
            }
        }
    } else if (ImGui::Button("Stop dumping textures")) {
        state.textureDumpDirectory.clear();
    }
    if (summary.singleDirectory) {
        ImGui::SameLine();
        if (ImGui::Button("Remove unused entries")) {
            cache.removeUnusedEntriesFromDatabase();
        }
    }
    if (!summary.directories.empty()) {
        ImGui::SameLine();
        if (ImGui::Button("Unload textures")) {
            cache.clearReplacementDirectories();
        }
    }
    // Both results are stored before they are tested. Calling the buttons inside the condition
    // would skip drawing the second one in the frame the first is pressed.
    const bool packs = ImGui::Button("Load packs");
    ImGui::SameLine();
    const bool directories = ImGui::Button("Load directories");
    if (packs || directories) {
        // Both dialogs take no arguments and return a path, so one loop serves either. The whole
        // selection reaches the cache in a single call.
        const std::vector<ReplacementDirectory> chosen =
            askForMany(packs ? &askForPack : &FileDialog::getDirectoryPath);
        if (!chosen.empty()) {
            cache.loadReplacementDirectories(chosen);
        }
    }
}

} // namespace

// Without a texture cache the tab stays empty. Otherwise one summary, read at the start, serves
// the whole call.
void drawTexturesTab(State& state) {
    TextureCache* cache = state.ext.textureCache;
    if (cache == nullptr) {
        return;
    }
    const PackSummary summary = readPackSummary(*cache);
    for (const std::string& directory : summary.directories) {
        ImGui::Text("Texture replacement path: %s", directory.c_str());
    }
    if (!summary.directories.empty()) {
        drawDefaults(*cache, summary);
    }
    if (ImGui::BeginChild("##textureReplacements")) {
        drawButtons(state, *cache, summary);
    }
    // Dear ImGui wants the child closed even when its begin call returned false, so this stays
    // outside the condition.
    ImGui::EndChild();
}

} // namespace Lantern
