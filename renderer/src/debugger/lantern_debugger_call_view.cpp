// One draw call of the tree: everything the renderer recorded for it, its
// texture loads and tiles, and the buttons that write its TMEM texture and
// its shaders to files or hand it to the draw-call presets.
#include "lantern/debugger/lantern_debugger_inspector.hpp"
#include "lantern_debugger_tints.hpp"
#include "lantern_debugger_widgets.hpp"

#include "lantern/frames/lantern_framebuffer_manager.hpp"
#include "lantern/frames/lantern_workload.hpp"
#include "lantern/presets/lantern_preset_draw_call.hpp"
#include "lantern/shaders/lantern_raster_shader.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <imgui.h>

#include <algorithm>

namespace Lantern {

namespace {

// The key of a draw-call preset for the call: every tile's texture hash in
// order (a tile that samples a framebuffer copy gives its copy's), and its
// combiner, other mode and geometry mode.
DrawCallKey presetKey(const DrawData& d, const DrawCall& call) {
    DrawCallKey key;
    // Two limits apply: the hash slots of the key here, and the end of callTiles in the loop.
    // Tiles beyond either are left out of the key.
    const uint32_t tiles = std::min<uint32_t>(call.tileCount, uint32_t(std::size(key.tmemHashes)));
    for (uint32_t i = 0; i < tiles && call.tileIndex + i < d.callTiles.size(); i++) {
        key.tmemHashes[i] = d.callTiles[call.tileIndex + i].tmemHashOrID;
    }
    key.combineL = call.colorCombiner.L;
    key.combineH = call.colorCombiner.H;
    key.otherModeL = call.otherMode.L;
    key.otherModeH = call.otherMode.H;
    key.geometryMode = call.geometryMode;
    return key;
}

void drawAttributeChanges(const DrawCall& call) {
    const DrawStatus status(call.statusSnapshot);
    if (!status.isChanged()) {
        return;
    }
    ImGui::TextUnformatted("Draw Attributes Changed");
    ImGui::Indent();
    // Counts up to and including ExtendedFlags, so an attribute placed after that one would not be
    // listed.
    for (uint32_t a = 0; a <= uint32_t(DrawAttribute::ExtendedFlags); a++) {
        if (status.isChanged(DrawAttribute(a))) {
            ImGui::TextUnformatted(DrawCall::attributeName(DrawAttribute(a)));
        }
    }
    ImGui::Unindent();
}

void drawRectangle(const DrawCall& call) {
    const FixedRect& r = call.rect;
    ImGui::NewLine();
    // Corners are stored in quarters of a pixel and shown both raw and divided: 642 appears as
    // 160.50.
    ImGui::Text("Rect: %d %d %d %d (%0.2f %0.2f %0.2f %0.2f)", r.ulx, r.uly, r.lrx, r.lry, r.ulx / 4.0f, r.uly / 4.0f,
                r.lrx / 4.0f, r.lry / 4.0f);
    // The steps carry ten fraction bits, so a raw 512 appears as 0.500000.
    ImGui::Text("Dsdx: %u (%0.6f)", uint32_t(call.rectDsdx), call.rectDsdx / 1024.0f);
    ImGui::Text("Dtdy: %u (%0.6f)", uint32_t(call.rectDtdy), call.rectDtdy / 1024.0f);
}

// A call without a viewport is listed from its screen-space indices and ends there; the others
// show their face indices, vertices and the lowest and highest model matrix.
void drawGeometry(const DrawData& d, const GameCall& call, bool usesViewport) {
    const DrawCall& c = call.callDesc;
    if (!usesViewport) {
        if (ImGui::TreeNode("Triangle contents")) {
            drawLines(triangleContentsLines(d, call.screenIndexStart, c.triangleCount));
            ImGui::TreePop();
        }
        return;
    }
    ImGui::Text("Face Indices Start: %u", call.faceIndicesStart);
    if (ImGui::TreeNode("Vertex contents")) {
        drawLines(vertexContentsLines(d, call.faceIndicesStart, c.triangleCount));
        ImGui::TreePop();
    }
    // ImGui derives the node's ID from its label. When the numbers in it change, the node counts
    // as a new one and loses its open state; the combiner and mode nodes behave alike.
    const std::string label =
        formatText("Min/Max model matrix: %u/%u", uint32_t(c.minWorldMatrix), uint32_t(c.maxWorldMatrix));
    if (ImGui::TreeNode(label.c_str())) {
        ImGui::Indent();
        drawLines(worldMatrixLines(d, c.minWorldMatrix, "Min"));
        drawLines(worldMatrixLines(d, c.maxWorldMatrix, "Max"));
        ImGui::Unindent();
        ImGui::TreePop();
    }
    ImGui::NewLine();
}

void drawCombiner(const interop::ColorCombiner& combiner) {
    const std::string label = formatText("Combine: %u %u", combiner.L, combiner.H);
    if (!ImGui::TreeNode(label.c_str())) {
        return;
    }
    // Shows both cycles, whatever cycle type the call uses.
    for (uint32_t cycle = 0; cycle < 2; cycle++) {
        drawLines({{0, formatText("Cycle #%u:", cycle)},
                   {1, "Color: " + combiner.cycleColorText(cycle)},
                   {1, "Alpha: " + combiner.cycleAlphaText(cycle)}});
    }
    ImGui::TreePop();
}

void drawModeNode(const std::string& label, const TextLines& lines) {
    if (ImGui::TreeNode(label.c_str())) {
        drawLines(lines);
        ImGui::TreePop();
    }
}

// A call that does not sample point by point, nor copies, takes a
// replacement at the scale it samples.
ReplacementShift replacementShiftOf(const DrawCall& call) {
    constexpr uint32_t filterPoint = 0;
    // The filter sits in bits 12 and 13 of the high word. An H of 0x2000 gives 2, which is not
    // point filtering, so the shift is Auto unless the call runs in copy mode.
    const uint32_t filter = (call.otherMode.H >> 12) & 3;
    return filter != filterPoint && call.otherMode.cycleType() != interop::CycleCopy ? ReplacementShift::Auto
                                                                                     : ReplacementShift::None;
}

} // namespace

// Draws the header of one call and, if it is open, its details. The three indices are used
// unchecked and must exist in the workload. key and createPreset are written only when the preset
// button is pressed, so the caller has to initialise them.
void DebuggerInspector::drawCall(Workload& workload, uint32_t pairIndex, uint32_t projectionIndex, uint32_t callIndex,
                                 bool hovered, const FramebufferManager& framebufferManager, TextureCache* textureCache,
                                 DrawCallKey& key, bool& createPreset) {
    Projection& projection = workload.fbPairs[pairIndex].projections[projectionIndex];
    GameCall& call = projection.gameCalls[callIndex];
    const DrawCall& c = call.callDesc;
    const DrawData& d = workload.drawData;
    const bool selected = selectedCall == CallIndices{pairIndex, projectionIndex, callIndex};
    ImGui::PushID(int(callIndex));
    // Revealing a selection opens the selected call and closes the others. SetNextItemOpen acts on
    // the next item, so it has to come before the header.
    if (revealSelection) {
        ImGui::SetNextItemOpen(selected);
    }
    const bool open = ImGui::CollapsingHeader(("Call #" + std::to_string(callIndex)).c_str());
    if (revealSelection && selected) {
        ImGui::SetScrollHereY(0.0f);
    }
    // IsItemHovered refers to the last item drawn, so this must follow the header directly. It
    // also comes before the early return, so that a closed call is highlighted as well.
    if (hovered || ImGui::IsItemHovered()) {
        call.highlightColor = HoverHighlightColor;
    }
    if (!open) {
        // The PushID above needs its PopID on this path too; a collapsing header, unlike a tree
        // node, takes no TreePop.
        ImGui::PopID();
        return;
    }
    ImGui::Indent();
    if (ImGui::Button("Create draw call mod")) {
        key = presetKey(d, c);
        createPreset = true;
    }
    drawAttributeChanges(c);
    if (projection.type == Projection::Type::Rectangle) {
        drawRectangle(c);
    }
    ImGui::NewLine();
    ImGui::Text("Triangle count: %u", c.triangleCount);
    drawGeometry(d, call, projection.usesViewport());
    // Stops at the end of loadOperations even if the call's count reaches beyond it.
    for (uint32_t i = 0; i < c.loadCount && c.loadIndex + i < d.loadOperations.size(); i++) {
        const uint32_t loadIndex = c.loadIndex + i;
        ImGui::PushID(int(i));
        if (revealSelection) {
            // The selection holds an index into all load operations of the workload, not one
            // counted within the call.
            ImGui::SetNextItemOpen(loadIndex == selectedLoadIndex);
        }
        if (ImGui::TreeNode(formatText("Load operation #%d:", int(i)).c_str())) {
            if (revealSelection && loadIndex == selectedLoadIndex) {
                ImGui::SetScrollHereY(0.0f);
            }
            drawLines(loadOperationLines(d.loadOperations[loadIndex]));
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    drawCallTiles(workload, call, framebufferManager, textureCache);
    drawCombiner(c.colorCombiner);
    drawModeNode(formatText("Other mode low: %u", c.otherMode.L), otherModeLowLines(c.otherMode));
    drawModeNode(formatText("Other mode high: %u", c.otherMode.H), otherModeHighLines(c.otherMode.H));
    drawModeNode(formatText("Geometry mode: %u", c.geometryMode),
                 geometryModeLines(c.geometryMode, c.cullBothMask, c.shadeSmoothMask));
    drawLines(callStateLines(call, workload.fbPairs[pairIndex]));
    // Both buttons are drawn before either result is tested. Joined directly with ||, a click on
    // the first would skip drawing the second in that frame.
    const bool pixelShader = ImGui::Button("Dump Pixel Shader");
    ImGui::SameLine();
    const bool vertexShader = ImGui::Button("Dump Vertex Shader");
    if (pixelShader || vertexShader) {
        // The shader text is generated on a click alone, not in each frame the call is open.
        const RasterShaderText text = RasterShader::generateShaderText(call.shaderDesc, true);
        // The result is empty after a success or a cancelled dialog and holds the path after a
        // failure, so a later dump that succeeds also clears an older error.
        dumpError = saveDumpBytes(pixelShader ? text.pixelShader : text.vertexShader, "HLSL", "hlsl", false);
    }
    ImGui::Unindent();
    ImGui::PopID();
}

// Lists the call's texture tiles, each with its coordinates and either the framebuffer copy it
// samples or the replacement panel for its texture.
void DebuggerInspector::drawCallTiles(const Workload& workload, const GameCall& call,
                                      const FramebufferManager& framebufferManager, TextureCache* textureCache) {
    const DrawCall& c = call.callDesc;
    const DrawData& d = workload.drawData;
    for (uint32_t i = 0; i < c.tileCount && c.tileIndex + i < d.callTiles.size(); i++) {
        const uint32_t tileIndex = c.tileIndex + i;
        const DrawCallTile& tile = d.callTiles[tileIndex];
        // IDs continue after those of the load operations in the same call: with three loads,
        // which take 0 to 2, the tiles begin at 3. Otherwise the two lists would share IDs.
        ImGui::PushID(int(i + c.loadCount));
        if (revealSelection) {
            ImGui::SetNextItemOpen(tileIndex == selectedTileIndex);
        }
        if (!ImGui::TreeNode(formatText("Texture tile #%d:", int(i)).c_str())) {
            // A closed node skips the rest of the loop body, so its ID has to be popped here.
            ImGui::PopID();
            continue;
        }
        if (revealSelection && tileIndex == selectedTileIndex) {
            ImGui::SetScrollHereY(0.0f);
        }
        drawLines(tileLines(tile.loadTile));
        ImGui::Text("Sample Width %u", uint32_t(tile.sampleWidth));
        ImGui::Text("Sample Height %u", uint32_t(tile.sampleHeight));
        // A range whose minimum exceeds its maximum on either axis is left out.
        if (tile.minTexcoordS <= tile.maxTexcoordS && tile.minTexcoordT <= tile.maxTexcoordT) {
            ImGui::Text("Min Texcoord: %d %d", tile.minTexcoordS, tile.minTexcoordT);
            ImGui::Text("Max Texcoord: %d %d", tile.maxTexcoordS, tile.maxTexcoordT);
        }
        // tileCopyUsed decides what tmemHashOrID means: the ID of a framebuffer copy if it is set,
        // a texture hash if not. A copy that is no longer in the map shows nothing.
        if (tile.tileCopyUsed != 0) {
            const auto copy = framebufferManager.tileCopies.find(tile.tmemHashOrID);
            if (copy != framebufferManager.tileCopies.end()) {
                const FramebufferManager::TileCopy& t = copy->second;
                // The cast makes the argument match %llu on platforms where a 64-bit integer is a
                // different type.
                if (ImGui::TreeNode(formatText("Tile Copy ID %llu", static_cast<unsigned long long>(t.id)).c_str())) {
                    drawLines({{0, formatText("Address %u / 0x%X", t.address, t.address)},
                               {0, formatText("Left %u", t.left)},
                               {0, formatText("Top %u", t.top)},
                               {0, formatText("Width %u", t.usedWidth)},
                               {0, formatText("Height %u", t.usedHeight)}});
                    ImGui::TreePop();
                }
            }
        } else {
            drawReplacementPanel(textureCache, tile.tmemHashOrID, replacementShiftOf(c));
        }
        uint32_t textureIndex = 0;
        // The button comes first in the condition, so it is drawn even without a texture cache.
        // useTexture runs only after a click and fills in textureIndex, which the next line relies
        // on.
        if (ImGui::Button("Dump TMEM") && textureCache != nullptr &&
            textureCache->useTexture(tile.tmemHashOrID, workload.submissionFrame, textureIndex)) {
            if (const Texture* texture = textureCache->getTexture(textureIndex)) {
                const std::string bytes(texture->bytesTMEM.begin(), texture->bytesTMEM.end());
                dumpError = saveDumpBytes(bytes, "BIN Files", "bin", true);
            }
        }
        ImGui::TreePop();
        ImGui::PopID();
    }
}

// Shows the path left by a failed dump in a modal window. Opening and drawing the popup both
// happen here because ImGui ties a popup to the current ID stack; opened inside drawCall, under
// its PushID, it would have another ID.
void DebuggerInspector::drawDumpError() {
    if (!dumpError.empty()) {
        ImGui::OpenPopup("Dump error");
    }
    // EndPopup may be called only if this returned true, hence the early return.
    if (!ImGui::BeginPopupModal("Dump error", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        return;
    }
    ImGui::Text("The file could not be written: %s", dumpError.c_str());
    // The part after ## belongs to the button's ID and is not displayed.
    if (ImGui::Button("Close##dumpError")) {
        // Without this the popup would be opened again in the next frame.
        dumpError.clear();
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

} // namespace Lantern
