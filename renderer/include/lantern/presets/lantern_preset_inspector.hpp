// The editor every preset kind shares, drawn into the developer overlay one
// frame at a time: the list rows' rename and delete buttons, the bottom bar
// with "New preset", "Load library" and "Save library", and the name
// dialog that serves both new presets and renames.
#pragma once

#include <string>

namespace Lantern {

template <typename T, typename Library>
class PresetLibraryInspector {
public:
    static constexpr const char* newPresetPopupId = "New preset name";
    static constexpr const char* deletePresetPopupId = "Delete preset";

    std::string selectedPresetName; // empty: none
    std::string deletePresetName;   // confirmed, removed by the next bottom bar
    char newPresetName[256] = {};
    bool renamePending = false;
    std::string libraryPath;
    // Why the last load or save failed; empty after one that worked.
    std::string fileMessage;

    // The rename and delete buttons at the end of the row of the preset
    // named name; true when its deletion was confirmed in this call.
    bool inspectPresetEnd(const std::string& name);
    // Carries out a confirmed deletion and draws the bottom bar and the name
    // dialog; true when the library changed.
    bool inspectBottom(Library& library, const T& prototype);

protected:
    // The rows of the library in name order, each with its enabled box, a
    // selectable name and the row end, inside a region that leaves room
    // for the bottom bar; true when a box changed or a deletion was
    // confirmed. With scrollToSelection set, the selected row is scrolled
    // to the top and the flag cleared.
    bool inspectList(Library& library, const char* regionId, bool* scrollToSelection = nullptr);
    // Opens the name dialog for a new preset.
    void promptNewName();

private:
    bool loadLibrary(Library& library);
    bool saveLibrary(const Library& library);
    bool confirmName(Library& library, const T& prototype);
};

} // namespace Lantern
