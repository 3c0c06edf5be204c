// A Dear ImGui context of its own with no display: each frame draws one
// window and runs the widgets under test inside it, fed with scripted
// mouse, key and text input. Widgets are found by their identifiers, by
// moving the mouse over the display until the widget reports the hover,
// and the texts a frame shows are read back from its drawn glyphs.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace lantern_test {

class EditorFrames {
public:
    // The size of the test's window; the display holds two side by side.
    static constexpr float width = 640.0f;
    static constexpr float height = 720.0f;

    explicit EditorFrames(std::function<void()> draw) : draw(std::move(draw)) {
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(2.0f * width, height);
        io.DeltaTime = 1.0f / 60.0f;
        for (int key = 0; key < ImGuiKey_COUNT; key++) {
            io.KeyMap[key] = key;
        }
        unsigned char* pixels = nullptr;
        int atlasWidth = 0, atlasHeight = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &atlasWidth, &atlasHeight);
        frame();
    }
    ~EditorFrames() { ImGui::DestroyContext(context); }
    EditorFrames(const EditorFrames&) = delete;
    EditorFrames& operator=(const EditorFrames&) = delete;

    // One frame; shown holds the texts it drew.
    void frame() {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(width, height));
        ImGui::Begin("Editor", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize);
        draw();
        ImGui::End();
        ImGui::Render();
    }

    // Whether the frame drew the text; spaces are not drawn, so they are
    // not compared.
    bool shows(std::string text) const {
        std::erase(text, ' ');
        return shownText().find(text) != std::string::npos;
    }

    // The identifier of a widget label inside a window, under the given
    // identifier path; a child region is named by its own identifier.
    static ImGuiID id(const std::string& window, std::initializer_list<std::string> path) {
        ImGuiID seed = 0;
        for (ImGuiWindow* candidate : GImGui->Windows) {
            const std::string name = candidate->Name;
            if (name == window || name.find("/" + window + "_") != std::string::npos) {
                seed = candidate->ID;
            }
        }
        for (const std::string& part : path) {
            seed = ImHashStr(part.c_str(), 0, seed);
        }
        return seed;
    }

    // Where the mouse hovers the widget, or none when it never does.
    std::optional<ImVec2> find(ImGuiID widget) {
        std::optional<ImVec2> found;
        for (float y = 2.0f; y < height && !found; y += 4.0f) {
            for (float x = 4.0f; x < 2.0f * width && !found; x += 12.0f) {
                moveMouse(x, y);
                if (GImGui->HoveredId == widget) {
                    found = ImVec2(x, y);
                }
            }
        }
        return found;
    }

    // A left click on the widget: false when it is not on the display.
    bool click(ImGuiID widget) {
        const std::optional<ImVec2> at = find(widget);
        if (!at) {
            return false;
        }
        ImGui::GetIO().MouseDown[0] = true;
        frame();
        ImGui::GetIO().MouseDown[0] = false;
        // A window the click opened shows from its second frame on.
        frame();
        frame();
        return true;
    }

    void moveMouse(float x, float y) {
        ImGui::GetIO().MousePos = ImVec2(x, y);
        frame();
    }

    void type(const std::string& text) {
        ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
        frame();
    }

    void pressKey(ImGuiKey key) {
        ImGui::GetIO().KeysDown[key] = true;
        frame();
        ImGui::GetIO().KeysDown[key] = false;
        frame();
    }

    // Selects everything in the focused text field and deletes it.
    void clearText() {
        ImGuiIO& io = ImGui::GetIO();
        io.KeyCtrl = true;
        io.KeysDown[ImGuiKey_A] = true;
        frame();
        io.KeysDown[ImGuiKey_A] = false;
        io.KeyCtrl = false;
        pressKey(ImGuiKey_Backspace);
    }

    // The characters of every glyph drawn in the last frame, window by
    // window in drawing order, without spaces. Each glyph is one textured
    // quad whose first corner carries the glyph's atlas corner; other
    // shapes sample the atlas's white pixel.
    std::string shownText() const {
        std::map<std::pair<float, float>, char> glyphs;
        for (const ImFontGlyph& glyph : ImGui::GetFont()->Glyphs) {
            if (glyph.Visible && glyph.Codepoint < 0x80) {
                glyphs[{glyph.U0, glyph.V0}] = char(glyph.Codepoint);
            }
        }
        std::string text;
        const ImDrawData* data = ImGui::GetDrawData();
        for (int l = 0; l < data->CmdListsCount; l++) {
            const ImVector<ImDrawVert>& vertices = data->CmdLists[l]->VtxBuffer;
            for (int v = 0; v + 3 < vertices.Size; v++) {
                const auto glyph = glyphs.find({vertices[v].uv.x, vertices[v].uv.y});
                if (glyph != glyphs.end()) {
                    text += glyph->second;
                    v += 3;
                }
            }
        }
        return text;
    }

private:
    std::function<void()> draw;
    ImGuiContext* context = nullptr;
};

} // namespace lantern_test
