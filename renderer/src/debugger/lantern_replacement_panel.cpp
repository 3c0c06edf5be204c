// The texture-replacement panel of a texture tile or a 2D command: the
// texture's hash, binding a replacement image to it in a pack loaded as a
// single folder, and the replacement's properties.
#include "lantern_debugger_widgets.hpp"

#include "lantern/debugger/lantern_replacement_path.hpp"
#include "lantern/debugger/lantern_texture_replacing.hpp"
#include "lantern/inspector/lantern_file_dialog.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <imgui.h>

#include <filesystem>
#include <mutex>
#include <optional>

namespace Lantern {

namespace {

// A database must come from the current texture hasher (a version above
// this one) before hashes can be bound to images by hand.
constexpr uint32_t OutdatedHashVersion = 4;

// A copy of what the panel needs from the texture map, so that drawing and the file dialog run
// without its locks. The directory stays empty when no pack is loaded, and replacement is unset
// when no pack resolves the hash.
struct PackState {
    bool singleDirectory = false;
    uint32_t hashVersion = 0;
    std::filesystem::path directory;
    std::optional<ReplacementResolvedPath> replacement;
};

PackState readPackState(TextureCache* cache, uint64_t hash) {
    // Both locks are held until the copy is returned. Code that takes both mutexes has to keep
    // this order, packTablesMutex first, or two threads can deadlock.
    std::lock_guard packLock(cache->packTablesMutex);
    std::lock_guard lock(cache->textureMapMutex);
    const ReplacementMap& map = cache->textureMap.replacementMap;
    PackState state;
    state.singleDirectory = map.databaseEditable;
    state.hashVersion = map.database.configuration.hashVersion;
    if (!map.directories.empty()) {
        state.directory = map.directories.front().dirOrZipPath;
    }
    // The last loaded pack that resolves the hash is the one drawn.
    for (auto paths = map.resolvedPathMaps.rbegin(); paths != map.resolvedPathMaps.rend(); ++paths) {
        const auto found = paths->find(hash);
        if (found != paths->end()) {
            state.replacement = found->second;
            break;
        }
    }
    return state;
}

// Called each frame, but draws only while the popup called name is open. EndPopup belongs inside
// the branch, since ImGui wants it only when BeginPopupModal returned true.
void drawMessagePopup(const char* name, const char* text, const char* button) {
    if (ImGui::BeginPopupModal(name, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted(text);
        if (ImGui::Button(button)) {
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
}

} // namespace

// Returns nullptr both when the image is bound and when the user cancels the dialog. Otherwise the
// string is the name of the popup to open, so it must match a drawMessagePopup name in
// drawReplacementPanel exactly. The pack is checked before the dialog, so nobody picks a file only
// to be refused.
const char* replaceTexture(TextureCache* cache, uint64_t hash, ReplacementShift shift) {
    const PackState state = readPackState(cache, hash);
    if (!state.singleDirectory) {
        return "Replace directory only";
    }
    // The bound is inclusive: version 4 is refused, 5 is accepted.
    if (state.hashVersion <= OutdatedHashVersion) {
        return "Replace outdated";
    }
    // readPackState has released its locks by now, so a dialog left open does not hold up other
    // threads that need the texture map.
    const std::string image = FileDialog::getOpenFilename({{"Image Files", "dds,png"}});
    if (image.empty()) {
        return nullptr;
    }
    const std::optional<std::string> relative = pathInPack(image, state.directory);
    if (!relative) {
        return "Replace error";
    }
    return cache->addReplacement(hash, *relative, shift) ? nullptr : "Replace failed";
}

void drawReplacementPanel(TextureCache* cache, uint64_t hash, ReplacementShift shift) {
    if (cache == nullptr) {
        return;
    }
    // Taken before the buttons are handled, so a replacement bound in this frame has its
    // properties shown from the next one. replaceTexture reads its own fresh state.
    const PackState state = readPackState(cache, hash);
    const std::string hashText = formatText("%016llx", static_cast<unsigned long long>(hash));
    ImGui::Text("Hash: 0x%s", hashText.c_str());
    ImGui::SameLine();
    if (ImGui::Button("Replace")) {
        if (const char* refusal = replaceTexture(cache, hash, shift)) {
            // OpenPopup and BeginPopupModal must run under the same ID stack to find each other,
            // which is why the popups are drawn in this function.
            ImGui::OpenPopup(refusal);
        }
    }
    ImGui::SameLine();
    if (ImGui::Button("Copy hash")) {
        ImGui::SetClipboardText(hashText.c_str());
    }
    // The popups are submitted before the early return below; a refusal can concern a texture that
    // has no replacement yet. ImGui hides the part of a button label from ## on and uses it only
    // for the ID.
    drawMessagePopup("Replace error", "The texture must be relative to the current texture pack's directory.",
                     "Close##replaceError");
    drawMessagePopup("Replace outdated",
                     "The texture database must be upgraded before being able to do manual replacements (use the "
                     "texture hasher tool).",
                     "Close##replaceOutdated");
    drawMessagePopup("Replace directory only",
                     "Textures can only be replaced when loading a texture pack as a single directory.",
                     "Close##replaceDirectoryOnly");
    drawMessagePopup("Replace failed", "The image could not be loaded as a replacement texture.",
                     "Close##replaceFailed");

    if (!state.replacement || state.replacement->relativePath.empty()) {
        return;
    }
    // The position in each list is cast straight to the enum, so the names must stay in the order
    // of the enum values: picking "Auto" as shift gives 2 and stores ReplacementShift(2).
    static const char* const shiftNames[] = {"None", "Half", "Auto"};
    static const char* const operationNames[] = {"Preload", "Stream", "Stall", "Auto"};
    // Keeps the values visible but locked unless the pack is a single directory. EndDisabled must
    // be reached on every path, so no return may be added in between.
    ImGui::BeginDisabled(!state.singleDirectory);
    ImGui::Text("Replacement: %s", state.replacement->relativePath.c_str());
    int shiftValue = int(state.replacement->databaseShift);
    if (ImGui::Combo("Shift", &shiftValue, shiftNames, int(std::size(shiftNames)))) {
        cache->setReplacementShift(hash, ReplacementShift(shiftValue));
    }
    int operationValue = int(state.replacement->databaseOperation);
    if (ImGui::Combo("Operation", &operationValue, operationNames, int(std::size(operationNames)))) {
        cache->setReplacementOperation(hash, ReplacementOperation(operationValue));
    }
    ImGui::EndDisabled();
    if (!state.singleDirectory) {
        ImGui::TextUnformatted("Properties can only be edited when loading a texture pack as a single directory.");
    }
}

} // namespace Lantern
