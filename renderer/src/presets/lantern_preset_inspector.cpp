/*
 * Provides the list, buttons and popups with which a preset library is edited, for four kinds of
 * preset. inspectList() draws the rows and inspectBottom() must follow it, because rename and
 * delete requests made in a row are only noted there and carried out below. One name popup serves
 * both creating and renaming: an empty selectedPresetName means a new preset. The methods return
 * whether the library may have changed, so that callers can refresh what they derive from it.
 */
#include "lantern/presets/lantern_preset_inspector.hpp"

#include "lantern/inspector/lantern_file_dialog.hpp"
#include "lantern/presets/lantern_preset_draw_call.hpp"
#include "lantern/presets/lantern_preset_lights.hpp"
#include "lantern/presets/lantern_preset_material.hpp"
#include "lantern/presets/lantern_preset_scene.hpp"
#include "lantern_preset_widgets.hpp"

#include <imgui.h>

#include <nlohmann/json.hpp>

#include <utility>

namespace Lantern {

namespace {

const std::vector<FileFilter> jsonFilter = {{"JSON", "json"}};

} // namespace

// Draws the buttons at the end of a row. A confirmed deletion returns true but only records the
// name: erasing here would remove the element that inspectList() is standing on.
template <typename T, typename Library>
bool PresetLibraryInspector<T, Library>::inspectPresetEnd(const std::string& name) {
    ImGui::SameLine(ImGui::GetWindowWidth() - 130.0f);
    if (ImGui::Button("Rename##preset")) {
        // The popup cannot be opened from here, since its identifier would include the row and the
        // child window. The flag lets inspectBottom() open it in its own scope.
        renamePending = true;
        selectedPresetName = name;
        copyName(newPresetName, sizeof(newPresetName), name);
    }
    ImGui::SameLine();
    if (ImGui::Button("Delete##preset")) {
        ImGui::OpenPopup(deletePresetPopupId);
    }
    bool confirmed = false;
    // Lies within the row's identifier scope, so each preset has a popup of its own and name is
    // the preset whose button was pressed.
    if (ImGui::BeginPopupModal(deletePresetPopupId, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted("Are you sure you want to delete this preset?");
        if (ImGui::Button("OK##deletePopup")) {
            ImGui::CloseCurrentPopup();
            deletePresetName = name;
            confirmed = true;
        }
        ImGui::SameLine();
        if (ImGui::Button("Cancel##deletePopup") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
    return confirmed;
}

template <typename T, typename Library>
bool PresetLibraryInspector<T, Library>::inspectBottom(Library& library, const T& prototype) {
    bool changed = false;
    // The loop over the map has ended, so the noted preset can be erased. A selection pointing to
    // it is cleared as well, lest it name a missing preset.
    if (!deletePresetName.empty()) {
        library.presetMap.erase(deletePresetName);
        if (selectedPresetName == deletePresetName) {
            selectedPresetName.clear();
        }
        deletePresetName.clear();
        changed = true;
    }
    ImGui::NewLine();
    if (ImGui::Button("New preset")) {
        promptNewName();
    }
    ImGui::SameLine();
    const bool load = ImGui::Button("Load library");
    ImGui::SameLine();
    const bool save = ImGui::Button("Save library");
    if (renamePending) {
        ImGui::OpenPopup(newPresetPopupId);
        renamePending = false;
    }
    if (load) {
        changed |= loadLibrary(library);
    }
    if (save) {
        changed |= saveLibrary(library);
    }
    if (!fileMessage.empty()) {
        ImGui::TextWrapped("%s", fileMessage.c_str());
    }
    if (ImGui::BeginPopupModal(newPresetPopupId, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        if (ImGui::IsWindowAppearing()) {
            ImGui::SetKeyboardFocusHere();
        }
        const bool entered = ImGui::InputText("##newPresetName", newPresetName, sizeof(newPresetName),
                                              ImGuiInputTextFlags_EnterReturnsTrue);
        const std::string name = newPresetName;
        // A rename may keep its own name. With "day" selected and "night" also present, "day" is
        // accepted and "night" is taken; for a new preset the selection is empty, so every
        // existing name is taken.
        const bool taken = name != selectedPresetName && library.presetMap.contains(name);
        const bool refused = name.empty() || taken;
        ImGui::BeginDisabled(refused);
        // The Enter key is reported by the text field and not by the disabled button, so the
        // refusal has to be tested again here.
        if ((ImGui::Button("OK") || entered) && !refused) {
            changed |= confirmName(library, prototype);
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndDisabled();
        ImGui::SameLine();
        if (ImGui::Button("Cancel") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
            ImGui::CloseCurrentPopup();
        }
        if (name.empty()) {
            ImGui::TextUnformatted("Please enter a valid name.");
        } else if (taken) {
            ImGui::TextUnformatted("That name is already being used.");
        }
        ImGui::EndPopup();
    }
    return changed;
}

template <typename T, typename Library>
bool PresetLibraryInspector<T, Library>::inspectList(Library& library, const char* regionId, bool* scrollToSelection) {
    bool changed = false;
    ImGui::BeginChild(regionId, ImVec2(0.0f, ImGui::GetContentRegionAvail().y - 64.0f));
    for (auto& [name, preset] : library.presetMap) {
        ImGui::PushID(name.c_str());
        changed |= ImGui::Checkbox("##enabled", &preset.enabled);
        ImGui::SameLine();
        const bool selected = name == selectedPresetName;
        // Overlap is allowed because the selectable spans the row and would otherwise take the
        // clicks meant for the buttons drawn over it.
        if (ImGui::Selectable(name.c_str(), selected, ImGuiSelectableFlags_AllowItemOverlap)) {
            selectedPresetName = name;
        }
        // The request is cleared once served; left set, it would pull the list back to the
        // selection in every frame.
        if (selected && scrollToSelection != nullptr && *scrollToSelection) {
            ImGui::SetScrollHereY(0.0f);
            *scrollToSelection = false;
        }
        changed |= inspectPresetEnd(name);
        ImGui::PopID();
    }
    ImGui::EndChild();
    return changed;
}

// Must be called in the scope where inspectBottom() begins the popup. Clearing the selection is
// what makes confirmName() add a preset instead of renaming one.
template <typename T, typename Library>
void PresetLibraryInspector<T, Library>::promptNewName() {
    ImGui::OpenPopup(newPresetPopupId);
    selectedPresetName.clear();
    newPresetName[0] = '\0';
}

// The file is read into a library of its own and taken only once all of it
// was read: a file that cannot be opened or read leaves the library as it
// was, and the editor says why.
template <typename T, typename Library>
bool PresetLibraryInspector<T, Library>::loadLibrary(Library& library) {
    libraryPath = FileDialog::getOpenFilename(jsonFilter);
    if (libraryPath.empty()) {
        return false;
    }
    Library loaded;
    try {
        if (!loaded.load(libraryPath)) {
            fileMessage = "Unable to open " + libraryPath + ".";
            return false;
        }
    } catch (const nlohmann::json::exception& error) {
        fileMessage = "Unable to read " + libraryPath + ": " + error.what();
        return false;
    }
    // Replaces the whole map rather than merging: presets missing from the file are gone
    // afterwards.
    library.presetMap = std::move(loaded.presetMap);
    fileMessage.clear();
    return true;
}

template <typename T, typename Library>
bool PresetLibraryInspector<T, Library>::saveLibrary(const Library& library) {
    libraryPath = FileDialog::getSaveFilename(jsonFilter);
    if (libraryPath.empty()) {
        return false;
    }
    if (library.save(libraryPath)) {
        fileMessage.clear();
    } else {
        fileMessage = "Unable to save " + libraryPath + ".";
    }
    return true;
}

// Adds a copy of the prototype when nothing is selected, and otherwise renames the selected
// preset. Returns false when the name stays the same or the selected preset no longer exists.
// inspectBottom() has already refused empty and taken names.
template <typename T, typename Library>
bool PresetLibraryInspector<T, Library>::confirmName(Library& library, const T& prototype) {
    const std::string name = newPresetName;
    if (selectedPresetName.empty()) {
        library.presetMap.insert_or_assign(name, prototype);
        return true;
    }
    if (name == selectedPresetName) {
        return false;
    }
    // A map's key cannot be changed in place. Taking the node out, giving it the new key and
    // putting it back moves the preset without copying it.
    auto node = library.presetMap.extract(selectedPresetName);
    if (node.empty()) {
        return false;
    }
    node.key() = name;
    library.presetMap.insert(std::move(node));
    selectedPresetName = name;
    return true;
}

// The member definitions are in this source file, so each kind of preset used elsewhere needs its
// instantiation here.
template class PresetLibraryInspector<PresetDrawCall, PresetDrawCallLibrary>;
template class PresetLibraryInspector<PresetLights, PresetLightsLibrary>;
template class PresetLibraryInspector<PresetMaterial, PresetMaterialLibrary>;
template class PresetLibraryInspector<PresetScene, PresetSceneLibrary>;

} // namespace Lantern
