// The tree of the inspected frame: a header per framebuffer pair with its
// images and framebuffer operations, inside it a header per projection with
// its viewport and matrices. Hovering a header tints the calls under it;
// while a selection is revealed, only the path to it is open.
#include "lantern/debugger/lantern_debugger_inspector.hpp"
#include "lantern_debugger_widgets.hpp"

#include "../render/lantern_viewport_rect.hpp"
#include "lantern/frames/lantern_workload.hpp"

#include <imgui.h>

namespace Lantern {

namespace {

// An empty list draws nothing, not even the outer node. ImGui wants TreePop only after a TreeNode
// that returned true, so the early return must skip it.
void drawFramebufferOperations(const std::vector<FramebufferOperation>& operations, const char* label) {
    if (operations.empty() || !ImGui::TreeNode(label)) {
        return;
    }
    for (size_t i = 0; i < operations.size(); i++) {
        // Built even while the node is closed, because the first line is shown beside the node as
        // its summary. It must therefore hold at least one line.
        const TextLines lines = framebufferOperationLines(operations[i]);
        ImGui::PushID(int(i));
        const bool open = ImGui::TreeNode(("Operation #" + std::to_string(i)).c_str());
        ImGui::SameLine();
        ImGui::TextUnformatted(lines.front().text.c_str());
        if (open) {
            // The summary line is already on screen, so only the lines after it go under the open
            // node.
            drawLines(TextLines(lines.begin() + 1, lines.end()));
            ImGui::TreePop();
        }
        ImGui::PopID();
    }
    ImGui::TreePop();
}

// Image addresses are printed in decimal and hexadecimal, so 4096 reads "4096 / 0x1000". The
// pair's start and end operations follow as two separate trees, each left out when its list is
// empty.
void drawPairImages(const FramebufferPair& pair) {
    ImGui::Text("Display List Address: 0x%08X", pair.displayListAddress);
    ImGui::Text("Display List Counter: %llu", static_cast<unsigned long long>(pair.displayListCounter));
    ImGui::TextUnformatted("Flush Reason:");
    ImGui::SameLine();
    ImGui::TextUnformatted(FramebufferPair::flushReasonText(pair.flushReason));
    ImGui::NewLine();
    drawLines({
        {0, "Color:"},
        {1, formatText("Address: %u / 0x%X", pair.colorImage.address, pair.colorImage.address)},
        {1, "Color format: " + imageFormatName(pair.colorImage.fmt)},
        {1, "Pixel size: " + pixelSizeName(pair.colorImage.siz)},
        {1, formatText("Width: %u", uint32_t(pair.colorImage.width))},
        {0, "Depth:"},
        {1, formatText("Address: %u / 0x%X", pair.depthImage.address, pair.depthImage.address)},
        {1, formatText("Read: %d", int(pair.depthRead))},
        {1, formatText("Write: %d", int(pair.depthWrite))},
    });
    const FixedRect& color = pair.drawColorRect;
    const FixedRect& depth = pair.drawDepthRect;
    ImGui::Text("Draw Color Area: %d %d %d %d", color.ulx, color.uly, color.lrx, color.lry);
    ImGui::Text("Draw Depth Area: %d %d %d %d", depth.ulx, depth.uly, depth.lrx, depth.lry);
    ImGui::NewLine();
    drawFramebufferOperations(pair.startFbOperations, "Framebuffer Operations(Start)");
    drawFramebufferOperations(pair.endFbOperations, "Framebuffer Operations(End)");
}

void drawViewport(const DrawData& d, uint32_t t) {
    // One index t reads several parallel arrays, so each is checked before anything is drawn, and
    // a t outside any of them draws nothing. Clip ratios are stored four to a viewport: t = 2
    // reads elements 8 to 11 and needs at least 12. The widening to size_t keeps t * 4 from
    // wrapping at 32 bits. The group entry is itself an index, so it is checked against
    // transformGroups too.
    if (t >= d.rspViewports.size() || size_t(t) * 4 + 3 >= d.viewportClipRatios.size() ||
        t >= d.viewProjTransformGroups.size() || d.viewProjTransformGroups[t] >= d.transformGroups.size() ||
        t >= d.viewTransforms.size() || t >= d.projTransforms.size() || t >= d.viewProjTransforms.size()) {
        return;
    }
    const interop::RSPViewport& viewport = d.rspViewports[t];
    const int16_t* clip = &d.viewportClipRatios[size_t(t) * 4];
    const FixedRect rect = viewportRect(d, t);
    ImGui::NewLine();
    ImGui::Text("Viewport Scale: %f %f %f", viewport.scale.x, viewport.scale.y, viewport.scale.z);
    ImGui::Text("Viewport Translate: %f %f %f", viewport.translate.x, viewport.translate.y, viewport.translate.z);
    ImGui::Text("Viewport Clip Ratios: %d %d %d %d", clip[0], clip[1], clip[2], clip[3]);
    ImGui::Text("Viewport Rect: %d %d %d %d", rect.ulx, rect.uly, rect.lrx, rect.lry);
    ImGui::NewLine();
    drawLines({{0, "Matrix group:"}, {1, matrixGroupLine(d.transformGroups[d.viewProjTransformGroups[t]])}});
    // Holds pointers into the draw data rather than copies of the matrices; they are used only
    // within this call.
    const std::pair<const char*, const hlslpp::float4x4*> matrices[] = {
        {"View (estimate):", &d.viewTransforms[t]},
        {"Projection (estimate):", &d.projTransforms[t]},
        {"Merged projection (RSP):", &d.viewProjTransforms[t]},
    };
    for (const auto& [label, matrix] : matrices) {
        ImGui::TextUnformatted(label);
        drawLines(matrixLines(*matrix));
        ImGui::NewLine();
    }
    ImGui::NewLine();
}

} // namespace

// Walks the pairs and hands key and createPreset by reference through drawProjection to drawCall,
// so what a call's widgets write there reaches the caller.
void DebuggerInspector::drawFramebufferPairs(Workload& workload, const FramebufferManager& framebufferManager,
                                             TextureCache* textureCache, DrawCallKey& key, bool& createPreset) {
    for (uint32_t p = 0; p < workload.fbPairCount; p++) {
        // Scopes widget IDs by pair index. Projection indices restart at 0 in each pair, so equal
        // labels under two pairs would otherwise share their open state.
        ImGui::PushID(int(p));
        if (revealSelection) {
            // Must come before the header, as it acts on the next item. It is set for every pair:
            // with pair 2 selected, pairs 0 and 1 are closed and 2 is opened. Once revealSelection
            // is off, the user's own clicks decide.
            ImGui::SetNextItemOpen(p == selectedCall.pairIndex);
        }
        const bool open = ImGui::CollapsingHeader(framebufferPairName(p).c_str());
        // IsItemHovered asks about the last item submitted, so it is read here, before the body
        // draws others.
        const bool hovered = ImGui::IsItemHovered();
        if (hovered) {
            // Tints the whole pair here because a closed header never reaches drawProjection,
            // which would tint the calls otherwise.
            highlightPair(workload, p);
        }
        if (open) {
            FramebufferPair& pair = workload.fbPairs[p];
            ImGui::Indent();
            drawPairImages(pair);
            for (uint32_t j = 0; j < pair.projectionCount; j++) {
                drawProjection(workload, p, j, hovered, framebufferManager, textureCache, key, createPreset);
            }
            ImGui::Unindent();
        }
        ImGui::PopID();
    }
}

// The hovered argument arrives true when the pair's header is hovered. The projection adds its own
// header to it and passes the result to each drawCall, so a call knows whether a header above it
// is hovered.
void DebuggerInspector::drawProjection(Workload& workload, uint32_t pairIndex, uint32_t projectionIndex, bool hovered,
                                       const FramebufferManager& framebufferManager, TextureCache* textureCache,
                                       DrawCallKey& key, bool& createPreset) {
    Projection& projection = workload.fbPairs[pairIndex].projections[projectionIndex];
    ImGui::PushID(int(projectionIndex));
    if (revealSelection) {
        // Both indices have to match, since projection 0 exists in any pair that has projections;
        // comparing projectionIndex alone would open one in each of them.
        ImGui::SetNextItemOpen(pairIndex == selectedCall.pairIndex && projectionIndex == selectedCall.projectionIndex);
    }
    const bool open = ImGui::CollapsingHeader(projectionName(projection.type, projectionIndex).c_str());
    hovered = hovered || ImGui::IsItemHovered();
    if (hovered) {
        highlightCalls(projection, 0, projection.gameCallCount);
    }
    if (open) {
        ImGui::Indent();
        const FixedRect& scissor = projection.scissorRect;
        ImGui::Text("Scissor: %d %d %d %d", scissor.ulx, scissor.uly, scissor.lrx, scissor.lry);
        ImGui::NewLine();
        // transformsIndex is used as a viewport index only for projection types that have one; the
        // others show just their scissor and calls.
        if (projection.usesViewport()) {
            drawViewport(workload.drawData, projection.transformsIndex);
        }
        for (uint32_t k = 0; k < projection.gameCallCount; k++) {
            drawCall(workload, pairIndex, projectionIndex, k, hovered, framebufferManager, textureCache, key,
                     createPreset);
        }
        ImGui::Unindent();
    }
    ImGui::PopID();
}

} // namespace Lantern
