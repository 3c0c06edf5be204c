// The frame debugger's tab: its controls, the tinting pass over the
// inspected frame, the counts, the free camera's start and the frame-wide
// sections before the tree.
#include "lantern/debugger/lantern_debugger_inspector.hpp"
#include "lantern_debugger_tints.hpp"
#include "lantern_debugger_widgets.hpp"

#include "lantern/frames/lantern_color_converter.hpp"
#include "lantern/frames/lantern_workload.hpp"
#include "lantern/math/lantern_math.hpp"
#include "lantern/presets/lantern_preset_draw_call.hpp"
#include "lantern/vi/lantern_vi.hpp"

#include <SDL2/SDL_scancode.h>
#include <imgui.h>

#include <algorithm>

namespace Lantern {

namespace {

// The tint of a call by its matrix group: grey for a group the game marked
// as ignored, blue for one matched automatically and red for one the game
// assigned, each of its own shade by the group's seed.
uint32_t matrixGroupTint(const DrawData& d, const DrawCall& call) {
    // The group is found in two steps, from the call's transform to its group index and from there
    // to the group. An index past either list gives 0, the value tintDrawCalls uses for no tint.
    const uint32_t transform = call.maxWorldMatrix;
    if (transform >= d.worldTransformGroups.size() || d.worldTransformGroups[transform] >= d.transformGroups.size()) {
        return 0;
    }
    const uint32_t groupId = d.transformGroups[d.worldTransformGroups[transform]].matrixId;
    if (groupId == 0) {
        return MatrixGroupIgnoredColor;
    }
    const bool automatic = groupId == 0xFFFFFFFF;
    // Automatic groups all carry the same id, which would give them one shade, so the transform's
    // index seeds theirs instead.
    uint32_t seed = automatic ? transform : groupId;
    const float r1 = pseudoRandom(seed);
    const float r2 = pseudoRandom(seed);
    // With r1 = 0.4 and r2 = 0.8, an automatic group adds 0.1 to y and 0.6 to z of its base, and
    // an assigned one adds 0.3 to x and 0.2 to y.
    const float4 color = automatic ? MatrixGroupAutoColorBase + float4(0.0f, 0.25f * r1, 0.75f * r2, 0.0f)
                                   : MatrixGroupAssignedColorBase + float4(0.75f * r1, 0.25f * r2, 0.0f, 0.0f);
    return ColorConverter::RGBA32::toRGBA(color);
}

uint32_t nativeSamplerTint(const DrawData& d, const DrawCall& call) {
    // Without this return a call with no tiles would compare 0 with 0 below and be coloured as if
    // all its tiles were native.
    if (call.tileCount == 0) {
        return NativeSamplerIgnoredColor;
    }
    uint32_t native = 0;
    // The second bound keeps the walk inside the recorded tiles. A tile past the list counts as
    // not native: with tileCount 3 and only two tiles recorded, both native, the call gets the
    // "any" colour, not the "all" colour.
    for (uint32_t i = call.tileIndex; i < call.tileIndex + call.tileCount && i < d.rdpTiles.size(); i++) {
        native += d.rdpTiles[i].nativeSampler != 0 ? 1 : 0;
    }
    if (native == call.tileCount) {
        return NativeSamplerAllColor;
    }
    return native > 0 ? NativeSamplerAnyColor : NativeSamplerNoneColor;
}

} // namespace

// The enumerator's value indexes the table, so the table's order has to follow Projection::Type; a
// value of 5 or more reads "Unknown". The picking popup builds its labels from this too.
std::string DebuggerInspector::projectionName(Projection::Type type, uint32_t index) {
    static const char* const names[] = {"Unknown", "Perspective", "Orthographic", "Rectangle", "Triangle"};
    const uint32_t value = uint32_t(type);
    return std::string(value < 5 ? names[value] : names[0]) + " #" + std::to_string(index);
}

std::string DebuggerInspector::framebufferPairName(uint32_t index) { return "Framebuffers #" + std::to_string(index); }

// The order matters. The controls clamp the picked indices before the tinting pass reads them, and
// that pass produces the totals the stats print. It also rewrites the highlight of nearly every
// call, so the sections that highlight on hover come after it. createPreset is cleared first so
// that a true left from an earlier frame can't survive.
void DebuggerInspector::inspect(const VI& vi, Workload& workload, const FramebufferManager& framebufferManager,
                                TextureCache* textureCache, DrawCallKey& key, bool& createPreset) {
    createPreset = false;
    ImGui::BeginChild("##debugger", ImVec2(0.0f, 0.0f));
    drawControls(workload);
    tintDrawCalls(workload);
    drawFrameStats(workload);
    drawFreeCameraCheckbox(workload);
    if (ImGui::CollapsingHeader("VI")) {
        drawLines(viLines(vi));
    }
    drawWarnings(workload);
    drawSpriteCommands(workload, textureCache);
    drawRecords(workload.drawData);
    ImGui::NewLine();
    drawFramebufferPairs(workload, framebufferManager, textureCache, key, createPreset);
    drawDumpError();
    // ImGui wants EndChild after every BeginChild, whatever BeginChild returned, so no early
    // return may be added between the two.
    ImGui::EndChild();
    // Cleared last, so a reveal asked for by the popup or by a warning is still set while
    // drawFramebufferPairs runs, and lasts for one pass only.
    revealSelection = false;
}

void DebuggerInspector::drawControls(const Workload& workload) {
    // F4 repeats while held, as the button would be pressed again.
    if (ImGui::Button(paused ? "Resume (F4)" : "Pause (F4)") || ImGui::IsKeyPressed(SDL_SCANCODE_F4, true)) {
        paused = !paused;
    }
    // A frame without pairs gives -1, which is also the index for no pair picked.
    const int32_t lastPair = int32_t(workload.fbPairCount) - 1;
    ImGui::SliderInt("View Framebuffer", &renderer.framebufferIndex, -1, lastPair, "%d");
    // The frame may have fewer pairs than the one the index was picked in, so it is pulled down
    // even when the slider isn't touched. An index of 7 in a frame of 3 pairs becomes 2.
    renderer.framebufferIndex = std::min(renderer.framebufferIndex, lastPair);
    ImGui::SameLine();
    // The depth flag only chooses between the two images of the picked pair, so it is greyed out
    // while no pair is picked.
    ImGui::BeginDisabled(renderer.framebufferIndex < 0);
    ImGui::Checkbox("View Depth Buffer", &renderer.framebufferDepth);
    ImGui::EndDisabled();
    const int32_t callCount = int32_t(workload.gameCallCount);
    ImGui::SliderInt("View Draw Call", &renderer.globalDrawCallIndex, -1, callCount, "%d");
    renderer.globalDrawCallIndex = std::min(renderer.globalDrawCallIndex, callCount);
    ImGui::SliderFloat("Interpolation Weight", &renderer.interpolationWeight, 0.0f, 1.0f, "%.3f");
    ImGui::Checkbox("View Transform Groups", &viewTransformGroups);
    ImGui::Checkbox("View Native Samplers", &viewNativeSamplers);
    ImGui::NewLine();
}

// Walks every call of the frame once, recounting the totals from zero and setting each call's
// highlight. Since untinted calls are written back to 0, a highlight from an earlier pass fades by
// itself unless something sets it again.
void DebuggerInspector::tintDrawCalls(Workload& workload) {
    drawCallTotal = 0;
    triangleTotal = 0;
    syncTotal = 0;
    const DrawData& d = workload.drawData;
    for (uint32_t p = 0; p < workload.fbPairCount; p++) {
        FramebufferPair& pair = workload.fbPairs[p];
        // The pair's index is cast to signed so that -1 matches no pair; framebufferAddress then
        // keeps its former value.
        if (int32_t(p) == renderer.framebufferIndex) {
            renderer.framebufferAddress = renderer.framebufferDepth ? pair.depthImage.address : pair.colorImage.address;
        }
        for (uint32_t j = 0; j < pair.projectionCount; j++) {
            Projection& projection = pair.projections[j];
            drawCallTotal += projection.gameCallCount;
            // Matrix groups tint only perspective and orthographic projections; the calls of other
            // types are reset to 0 in that view.
            const bool groupsApply =
                projection.type == Projection::Type::Perspective || projection.type == Projection::Type::Orthographic;
            for (uint32_t k = 0; k < projection.gameCallCount; k++) {
                GameCall& call = projection.gameCalls[k];
                triangleTotal += call.callDesc.triangleCount;
                // checkPopup has already given this call the hover colour, which a tint would
                // overwrite. The call is still counted, as the totals are raised above.
                if (hoveredCall == CallIndices{p, j, k}) {
                    continue;
                }
                // Native samplers come first, so with both boxes ticked the transform groups
                // aren't shown.
                if (viewNativeSamplers) {
                    call.highlightColor = nativeSamplerTint(d, call.callDesc);
                } else if (viewTransformGroups && groupsApply) {
                    call.highlightColor = matrixGroupTint(d, call.callDesc);
                } else {
                    call.highlightColor = 0;
                }
            }
        }
        // The last pair counts whether or not it asks for a synchronization, and the single test
        // keeps it from counting twice. Three pairs of which only the second has syncRequired give
        // 2.
        if (p + 1 == workload.fbPairCount || pair.syncRequired) {
            syncTotal++;
        }
    }
}

void DebuggerInspector::drawFrameStats(const Workload& workload) {
    ImGui::TextUnformatted("Frame stats");
    ImGui::Text("Draw calls: %u", drawCallTotal);
    ImGui::Text("Triangles: %u", triangleTotal);
    ImGui::Text("Framebuffer Pairs: %u", workload.fbPairCount);
    ImGui::Text("RDRAM Synchronizations: %u", syncTotal);
    ImGui::NewLine();
}

void DebuggerInspector::drawFreeCameraCheckbox(const Workload& workload) {
    // Checkbox returns true only in the frame it is clicked, so the camera takes the game's
    // matrices once, when switched on, and isn't reset to them in later frames.
    if (!ImGui::Checkbox("Free Camera Enabled", &camera.enabled) || !camera.enabled) {
        return;
    }
    // Each pair's first perspective projection starts the camera; the last
    // pair that has one wins.
    for (uint32_t p = 0; p < workload.fbPairCount; p++) {
        const FramebufferPair& pair = workload.fbPairs[p];
        for (uint32_t j = 0; j < pair.projectionCount; j++) {
            if (pair.projections[j].type == Projection::Type::Perspective) {
                enableFreeCamera(workload, p, j);
                // Leaves only the loop over projections; the walk over the pairs goes on.
                break;
            }
        }
    }
}

// Copies the projection's view and projection matrices into the camera and derives the inverse
// view, the planes and the field of view from them, so these values agree with one another. The
// caller must pass indices that lie within the workload, as only the transform index is checked
// here.
void DebuggerInspector::enableFreeCamera(const Workload& workload, uint32_t pairIndex, uint32_t projectionIndex) {
    const DrawData& d = workload.drawData;
    const uint32_t t = workload.fbPairs[pairIndex].projections[projectionIndex].transformsIndex;
    // One index serves both lists, so it must lie inside both before any camera field is changed.
    if (t >= d.viewTransforms.size() || t >= d.projTransforms.size()) {
        return;
    }
    camera.enabled = true;
    camera.sceneIndex = 0;
    camera.viewMatrix = d.viewTransforms[t];
    camera.invViewMatrix = hlslpp::inverse(camera.viewMatrix);
    camera.projMatrix = d.projTransforms[t];
    camera.nearPlane = nearPlaneFromProj(camera.projMatrix);
    camera.farPlane = farPlaneFromProj(camera.projMatrix);
    camera.fov = fovFromProj(camera.projMatrix);
}

void DebuggerInspector::selectWarning(const Workload& workload, const CommandWarning& warning) {
    // For a load or a tile warning this is an index into the frame's loads or tiles; for a draw
    // call warning it is the first of three, the pair's.
    const uint32_t index = warning.indices[0];
    const auto selectCallsCovering = [&](auto covers) {
        for (uint32_t p = 0; p < workload.fbPairCount; p++) {
            const FramebufferPair& pair = workload.fbPairs[p];
            for (uint32_t j = 0; j < pair.projectionCount; j++) {
                const Projection& projection = pair.projections[j];
                for (uint32_t k = 0; k < projection.gameCallCount; k++) {
                    if (covers(projection.gameCalls[k].callDesc)) {
                        // There is no early exit, so when several calls cover the index, the last
                        // one in frame order stays selected.
                        selectedCall = {p, j, k};
                    }
                }
            }
        }
    };
    switch (warning.kind) {
    case CommandWarning::LoadOperation:
        // The first test keeps the subtraction from wrapping below zero, and subtracting avoids a
        // sum that could overflow. With loadIndex 10 and loadCount 3, index 12 gives 2 < 3 and
        // matches, while 13 gives 3 and doesn't.
        selectCallsCovering(
            [&](const DrawCall& c) { return index >= c.loadIndex && index - c.loadIndex < c.loadCount; });
        selectedLoadIndex = index;
        break;
    case CommandWarning::TextureTile:
        selectCallsCovering(
            [&](const DrawCall& c) { return index >= c.tileIndex && index - c.tileIndex < c.tileCount; });
        selectedTileIndex = index;
        break;
    case CommandWarning::DrawCall:
        selectedCall = {warning.indices[0], warning.indices[1], warning.indices[2]};
        selectedLoadIndex = NoSelection;
        selectedTileIndex = NoSelection;
        break;
    default:
        // Other kinds have nothing to select, so the selection stays as it was and no reveal is
        // asked for.
        return;
    }
    revealSelection = true;
}

void DebuggerInspector::drawWarnings(const Workload& workload) {
    if (workload.commandWarnings.empty() || !ImGui::CollapsingHeader("Warnings")) {
        return;
    }
    for (size_t i = 0; i < workload.commandWarnings.size(); i++) {
        const CommandWarning& warning = workload.commandWarnings[i];
        // ImGui derives an item's identity from its label, so two warnings with the same message
        // would clash without the index.
        ImGui::PushID(int(i));
        if (ImGui::Selectable(warning.message.c_str())) {
            selectWarning(workload, warning);
        }
        ImGui::PopID();
    }
}

void DebuggerInspector::drawSpriteCommands(Workload& workload, TextureCache* textureCache) {
    const std::vector<SpriteCommand>& commands = workload.drawData.spriteCommands;
    if (commands.empty()) {
        return;
    }
    const auto highlightCommand = [&](const SpriteCommand& command) {
        // A command's pair and projection are both checked before use, so one that points outside
        // the frame highlights nothing.
        if (command.spritePairIndex >= workload.fbPairCount) {
            return;
        }
        FramebufferPair& pair = workload.fbPairs[command.spritePairIndex];
        if (command.spriteProjectionIndex < pair.projectionCount) {
            highlightCalls(pair.projections[command.spriteProjectionIndex], command.spriteCallIndex,
                           command.spriteCallCount);
        }
    };
    const bool open = ImGui::CollapsingHeader("S2D Commands");
    // IsItemHovered speaks of the last item drawn, so it must directly follow the header. It also
    // comes before the return below, so hovering a closed header still highlights the calls of all
    // commands.
    if (ImGui::IsItemHovered()) {
        for (const SpriteCommand& command : commands) {
            highlightCommand(command);
        }
    }
    if (!open) {
        return;
    }
    for (size_t i = 0; i < commands.size(); i++) {
        ImGui::PushID(int(i));
        const bool commandOpen = ImGui::CollapsingHeader(("Command #" + std::to_string(i)).c_str());
        if (ImGui::IsItemHovered()) {
            highlightCommand(commands[i]);
        }
        if (commandOpen) {
            drawReplacementPanel(textureCache, commands[i].spriteCommand, ReplacementShift::Auto);
        }
        ImGui::PopID();
    }
}

void DebuggerInspector::drawRecords(const DrawData& d) {
    if (!d.rspFogs.empty() && ImGui::CollapsingHeader("Fog")) {
        for (size_t i = 0; i < d.rspFogs.size(); i++) {
            ImGui::Text("Fog #%zu: Mul %f Offset %f", i, d.rspFogs[i].mul, d.rspFogs[i].offset);
        }
    }
    if (!d.rspLights.empty() && ImGui::CollapsingHeader("Lights")) {
        for (size_t i = 0; i < d.rspLights.size(); i++) {
            const interop::RSPLight& l = d.rspLights[i];
            ImGui::Text("Light #%zu: DirPos %f %f %f COL %f %f %f COLC %f %f %f KC %u KL %u KQ %u", i, l.posDir.x,
                        l.posDir.y, l.posDir.z, l.col.x, l.col.y, l.col.z, l.colc.x, l.colc.y, l.colc.z, l.kc, l.kl,
                        l.kq);
        }
    }
    if (!d.rspLookAts.empty() && ImGui::CollapsingHeader("LookAt")) {
        for (size_t i = 0; i < d.rspLookAts.size(); i++) {
            const interop::RSPLookAt& l = d.rspLookAts[i];
            ImGui::Text("LookAt #%zu: X %f %f %f Y %f %f %f", i, l.x.x, l.x.y, l.x.z, l.y.x, l.y.y, l.y.z);
        }
    }
    if (d.modifyPositions.size() >= 2 && ImGui::CollapsingHeader("Modify")) {
        // The list holds pairs of words, and the bound i + 1 skips a last word that has no
        // partner.
        for (size_t i = 0; i + 1 < d.modifyPositions.size(); i += 2) {
            // The lowest bit tells Z from XY and the rest is the index: a word of 11 reads "Modify
            // Z #5".
            const uint32_t word = d.modifyPositions[i];
            ImGui::Text("%s #%u: %u (Raw value)", (word & 1) != 0 ? "Modify Z" : "Modify XY", word >> 1,
                        d.modifyPositions[i + 1]);
        }
    }
}

} // namespace Lantern
