// The preset library editors driven as the developer drives them: the
// mouse moved over widgets and clicked, names typed, files chosen in the
// desktop's file dialog.
#include "editor_frames.hpp"
#include "fake_zenity.hpp"
#include "temp_directory.hpp"

#include <lantern/presets/lantern_preset_draw_call_inspector.hpp>
#include <lantern/presets/lantern_preset_material_inspector.hpp>
#include <lantern/presets/lantern_preset_scene_inspector.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace Lantern;
using lantern_test::EditorFrames;
using json = nlohmann::json;

namespace {

// Window part of each row widget's ID path. ImGui takes the text after "##" into the ID but never
// displays it.
const std::string list = "##drawCallPresets";

// The draw-call window as the program shows it: the list over the editor
// of the selection. Each frame records whether the material cache was
// emptied by it.
class DrawCallEditor : public testing::Test {
protected:
    // The keys differ in combineL, 1 against 2, so neither preset starts as a duplicate of the
    // other. The material "metal" exists so that a preset naming it has something to resolve to.
    DrawCallEditor() {
        library.presetMap["a"].key.combineL = 1;
        library.presetMap["b"].key.combineL = 2;
        materials.presetMap["metal"] = PresetMaterial{};
    }

    // The selection's editor stands beside the list, which fills the
    // window's height.
    void draw() {
        // The second window starts one window width to the right, so it doesn't cover the list and
        // the mouse can reach the widgets of both.
        editor.inspectLibrary(library);
        ImGui::SetNextWindowPos(ImVec2(EditorFrames::width, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(EditorFrames::width, EditorFrames::height));
        ImGui::Begin("Selection");
        editor.inspectSelection(library, materials);
        ImGui::End();
    }

    // Fills the cache so that a frame that clears it can be told apart.
    void fillCache() {
        // The preset names an existing material, so the lookup leaves an entry behind. The check
        // matters because a cache that was empty already would make every later "was cleared"
        // expectation pass for nothing.
        library.presetMap["a"].materialPresetName = "metal";
        library.findMaterialsInCache(library.presetMap["a"].key, materials);
        ASSERT_FALSE(library.resolvedKeys.empty());
    }

    // Each row pushes its preset's name onto the ID path, which tells apart the widgets that carry
    // the same label in every row.
    ImGuiID rowWidget(const std::string& row, const std::string& widget) {
        return EditorFrames::id(list, {row, widget});
    }
    ImGuiID bottom(const std::string& widget) { return EditorFrames::id("Editor", {widget}); }
    ImGuiID nameDialog(const std::string& widget) { return EditorFrames::id("New preset name", {widget}); }

    // Keeps the map's own iteration order. The expected lists take it to be by name: once "a" is
    // renamed to "z" the result reads b, z.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& [name, preset] : library.presetMap) {
            result.push_back(name);
        }
        return result;
    }

    PresetDrawCallLibrary library;
    PresetMaterialLibrary materials;
    PresetDrawCallLibraryInspector editor;
    // Declared last because its callback draws the three members above: they are constructed
    // before it and destroyed after it.
    EditorFrames frames{[this] { draw(); }};
};

// Each case opens the dialog from a fresh state, replaces the text, presses OK and checks whether
// the dialog closed, which names remain and what is selected.
TEST_F(DrawCallEditor, TheNameDialogRefusesEmptyAndTakenNames) {
    struct Case {
        const char* name;
        const char* renamed; // the preset renamed, or null for "New preset"
        const char* typed;
        const char* message; // the dialog's refusal, or null when OK closes it
        std::vector<std::string> after;
        // Creating a preset leaves the selection empty, while starting a rename selects its row,
        // even when the new name is refused and the dialog cancelled. An accepted rename moves the
        // selection along to the new name.
        std::string selected;
    };
    const Case cases[] = {
        {"a new preset without a name", nullptr, "", "Please enter a valid name.", {"a", "b"}, ""},
        {"a new preset with a taken name", nullptr, "a", "That name is already being used.", {"a", "b"}, ""},
        {"a new preset", nullptr, "c", nullptr, {"a", "b", "c"}, ""},
        {"a rename onto itself", "a", "a", nullptr, {"a", "b"}, "a"},
        {"a rename onto another preset", "a", "b", "That name is already being used.", {"a", "b"}, "a"},
        {"a rename to an empty name", "a", "", "Please enter a valid name.", {"a", "b"}, "a"},
        {"a rename", "a", "z", nullptr, {"b", "z"}, "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so both the presets and the editor's selection from the
        // previous case have to go, or the expected names and selection would depend on the order
        // of the table.
        library = {};
        library.presetMap["a"].key.combineL = 1;
        library.presetMap["a"].materialPresetName = "metal";
        library.presetMap["b"] = {};
        editor = {};
        frames.frame();
        ASSERT_TRUE(frames.click(c.renamed ? rowWidget(c.renamed, "Rename##preset") : bottom("New preset")));
        // A rename opens with the current name already in the field; typing without clearing it
        // first would not give the bare name of the case.
        frames.clearText();
        frames.type(c.typed);
        ASSERT_TRUE(frames.shows("OK")) << "the dialog is open";
        frames.click(nameDialog("OK"));
        if (c.message) {
            EXPECT_TRUE(frames.shows(c.message)) << frames.shownText();
            EXPECT_TRUE(frames.shows("OK")) << "the dialog stays open";
            // A refused name leaves the dialog open, so it is cancelled here to let the next case
            // reach the list again.
            ASSERT_TRUE(frames.click(nameDialog("Cancel")));
        } else {
            EXPECT_FALSE(frames.shows("Cancel")) << "the dialog closed";
        }
        EXPECT_EQ(names(), c.after);
        EXPECT_EQ(editor.selectedPresetName, c.selected);
        // Only the accepted rename to "z" gets here. The values were set on "a" above, so finding
        // them under "z" shows that the entry was moved and not created anew.
        if (std::string(c.typed) == "z" && !c.message) {
            EXPECT_EQ(library.presetMap["z"].key.combineL, 1u) << "a renamed preset keeps its values";
            EXPECT_EQ(library.presetMap["z"].materialPresetName, "metal");
        }
    }
}

// "a" is selected in both rounds: deleting it empties the selection, deleting "b" leaves it at
// "a". Both presets are put back at the start of a round, as the round before removed one.
TEST_F(DrawCallEditor, DeletingEmptiesTheSelectionOnlyForTheSelectedPreset) {
    for (const std::string deleted : {"a", "b"}) {
        SCOPED_TRACE(deleted);
        library.presetMap["a"] = {};
        library.presetMap["b"] = {};
        editor.selectedPresetName = "a";
        ASSERT_TRUE(frames.click(rowWidget(deleted, "Delete##preset")));
        ASSERT_TRUE(frames.shows("Are you sure you want to delete this preset?"));
        ASSERT_TRUE(frames.click(EditorFrames::id("Delete preset", {"OK##deletePopup"})));
        EXPECT_FALSE(library.presetMap.contains(deleted));
        EXPECT_EQ(library.presetMap.size(), 1u);
        EXPECT_EQ(editor.selectedPresetName, deleted == "a" ? "" : "a");
    }
}

TEST_F(DrawCallEditor, AnEnabledBoxClearsTheMaterialCacheInTheSameFrame) {
    fillCache();
    // The press below sets no mouse position, so it relies on the search having left the mouse
    // over the box.
    const std::optional<ImVec2> box = frames.find(rowWidget("b", "##enabled"));
    ASSERT_TRUE(box);
    ASSERT_FALSE(library.resolvedKeys.empty());
    ImGui::GetIO().MouseDown[0] = true;
    frames.frame();
    ImGui::GetIO().MouseDown[0] = false;
    // An ImGui checkbox toggles on release, not on press. Filling the cache between the two means
    // that only the release frame can have emptied it, so a clear that came one frame late would
    // be caught.
    library.findMaterialsInCache(library.presetMap["a"].key, materials);
    frames.frame();
    EXPECT_FALSE(library.presetMap["b"].enabled);
    EXPECT_TRUE(library.resolvedKeys.empty()) << "the frame that took the click cleared the cache";
}

TEST_F(DrawCallEditor, TheSelectedPresetsAttributesAndMaterialClearTheCache) {
    // An unusual number, so that finding it in the shown text can only mean the combiner row.
    library.presetMap["a"].key.combineH = 4242;
    editor.selectedPresetName = "a";
    frames.frame();
    EXPECT_FALSE(frames.shows("4242")) << "the combiner words show only while the row is ticked";

    fillCache();
    ASSERT_TRUE(frames.click(EditorFrames::id("Selection", {"a", "Combine", "##Checkbox"})));
    // Comparing the whole mask, not just testing the bit, also shows that no other attribute was
    // ticked: 1 << 7 is 128.
    EXPECT_EQ(library.presetMap["a"].mask.attribute, uint64_t(1) << 7);
    EXPECT_TRUE(frames.shows("4242"));
    EXPECT_TRUE(library.resolvedKeys.empty());

    // The tick above emptied the cache, so it is filled again to see the material change clear it
    // on its own.
    fillCache();
    ASSERT_TRUE(frames.click(EditorFrames::id("Selection", {"a", "Material preset"})));
    // ImGui puts an open combo's entries in a popup window named by its nesting depth, 00 for the
    // outermost, so they are not found under "Selection".
    ASSERT_TRUE(frames.click(EditorFrames::id("##Combo_00", {"Clear"})));
    EXPECT_EQ(library.presetMap["a"].materialPresetName, "");
    EXPECT_TRUE(library.resolvedKeys.empty());
}

TEST_F(DrawCallEditor, PresetsWithEqualKeysListEachOther) {
    library.presetMap["c"].key.combineL = 1; // the key of "a"
    editor.selectedPresetName = "a";
    frames.frame();
    EXPECT_TRUE(frames.shows("Duplicate calls:"));
    // The duplicate's entry lies inside the editor of "a", hence the ID path through "a"; clicking
    // it moves the selection to "c".
    ASSERT_TRUE(frames.click(EditorFrames::id("Selection", {"a", "c"})));
    EXPECT_EQ(editor.selectedPresetName, "c");
    EXPECT_TRUE(frames.shows("Duplicate calls:")) << "c lists a in turn";

    editor.selectedPresetName = "b";
    frames.frame();
    EXPECT_FALSE(frames.shows("Duplicate calls:")) << "b has a key of its own";
}

TEST_F(DrawCallEditor, APickedDrawCallBecomesAPresetThatTestsEveryAttribute) {
    DrawCallKey picked;
    picked.tmemHashes[0] = 0xABCD;
    picked.geometryMode = 7;
    editor.promptForNew(picked); // no window of that name: only the prompt is kept
    // The text goes to whichever field holds the keyboard focus, and nothing here clicks one, so
    // the dialog gets two frames to appear before the typing.
    frames.frame();
    frames.frame();
    frames.type("picked");
    ASSERT_TRUE(frames.click(nameDialog("OK")));
    ASSERT_TRUE(library.presetMap.contains("picked"));
    EXPECT_EQ(library.presetMap["picked"].key, picked);
    EXPECT_EQ(library.presetMap["picked"].mask.attribute, DrawCallMask::defaultAll().attribute);
    // Accepting the dialog must drop the picked key, or the next "New preset" would silently
    // inherit it. The full mask stays as the default.
    EXPECT_EQ(editor.newPreset.key, DrawCallKey{}) << "the next new preset starts from a zero key";
    EXPECT_EQ(editor.newPreset.mask.attribute, DrawCallMask::defaultAll().attribute);
}

TEST_F(DrawCallEditor, ALongNameIsCutWholeCharactersFirst) {
    // 127 two-byte characters are 254 bytes; the 128th does not fit in 255.
    std::string name;
    // 150 characters of two bytes make 300 bytes, well past the limit.
    for (int i = 0; i < 150; i++) {
        name += "\xC3\xA9";
    }
    library.presetMap[name] = {};
    ASSERT_TRUE(frames.click(rowWidget(name, "Rename##preset")));
    // A plain cut at 255 bytes would end in a lone 0xC3, which is half a character and invalid
    // UTF-8; the name has to stop at 254.
    EXPECT_EQ(std::string(editor.newPresetName), name.substr(0, 254));
    ASSERT_TRUE(frames.click(nameDialog("Cancel")));

    const std::string ascii(300, 'x');
    library.presetMap[ascii] = {};
    ASSERT_TRUE(frames.click(rowWidget(ascii, "Rename##preset")));
    // With one-byte characters the cut can use all 255 bytes, so the shorter result above comes
    // from the character boundary and not from a lower limit.
    EXPECT_EQ(std::string(editor.newPresetName), ascii.substr(0, 255));
}

// "Load library" and "Save library" through the desktop's file dialog.
class LibraryFiles : public DrawCallEditor {
protected:
    // Answers in place of the desktop's dialog, so the buttons run without anyone choosing a file.
    lantern_test::FakeZenity zenity;
    lantern_test::TempDirectory directory;
};

TEST_F(LibraryFiles, SavedLibrariesLoadAgainAndBadFilesChangeNothing) {
    // Saved with the file, so that the last case can look for it after loading.
    library.presetMap["a"].materialPresetName = "metal";
    zenity.choose(directory / "drawcalls.json");
    ASSERT_TRUE(frames.click(bottom("Save library")));
    EXPECT_NE(zenity.arguments().find("json"), std::string::npos) << zenity.arguments();

    struct Case {
        const char* name;
        std::string text; // empty: the saved library
        bool loads;
    };
    const Case cases[] = {
        {"not JSON", "{\"presets\": [", false},
        {"not an object", "[1, 2]", false},
        {"a preset that is not an object", "{\"presets\": [3]}", false},
        {"an empty library", "{\"presets\": []}", true},
        {"the saved library", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        library.presetMap.clear();
        library.presetMap["kept"] = {};
        // Indexing the map at "a" creates that preset again, so each load starts from "a" and
        // "kept", the two names a failed load must leave in place.
        fillCache();
        std::filesystem::path file = directory / "drawcalls.json";
        if (!c.text.empty()) {
            file = directory / "other.json";
            std::ofstream(file) << c.text;
        }
        zenity.choose(file);
        ASSERT_TRUE(frames.click(bottom("Load library")));
        if (c.loads) {
            // Loading replaces the presets and doesn't merge them: "a" is there only if the file
            // holds it, and "kept" is gone even after the empty library.
            EXPECT_EQ(library.presetMap.contains("a"), c.text.empty());
            EXPECT_FALSE(library.presetMap.contains("kept"));
            EXPECT_TRUE(library.resolvedKeys.empty()) << "a loaded library clears the cache";
            // The failed cases ran first and put their message on screen; a load that succeeds has
            // to take it away.
            EXPECT_FALSE(frames.shows("Unable to"));
        } else {
            EXPECT_EQ(names(), (std::vector<std::string>{"a", "kept"}));
            EXPECT_TRUE(frames.shows("Unable to read")) << frames.shownText();
        }
    }
    EXPECT_EQ(library.presetMap["a"].materialPresetName, "metal");
}

TEST_F(LibraryFiles, ACancelledDialogLoadsNothing) {
    // Exit status 1 is how the dialog reports a cancel.
    zenity.answer("", 1);
    ASSERT_TRUE(frames.click(bottom("Load library")));
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b"}));
}

} // namespace
