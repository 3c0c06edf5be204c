/*
 * Prepares the view and projection matrices with which a frame is drawn, including frames
 * generated between two of the game's. process first copies the game's matrices as defaults, then
 * goes through the perspective and orthographic scenes, corrects each projection for the display's
 * aspect and blends it with its match in the previous frame. upload then sends the combined
 * matrices to the GPU, so it has to follow process. The results live in each workload's draw data,
 * in one set for the current weight and one for the previous weight.
 */
#include "lantern/frames/lantern_draw_buffer_slots.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/math/lantern_math.hpp"
#include "lantern/render/lantern_frame_processors.hpp"
#include "lantern_viewport_rect.hpp"

namespace Lantern {

namespace {

constexpr uint8_t AspectAutomatic = 0;
constexpr uint8_t AspectStretch = 1;
constexpr uint8_t AspectAdjust = 2;
// The viewport origin of a projection centred on the screen, in quarter
// pixels.
constexpr uint16_t CentredViewportOrigin = 0x800;

// How much the projection's horizontal axis is scaled to fit the
// display's aspect: projections that fill the width of a wide picture
// centred on the screen are widened, others keep their shape.
float aspectCorrection(const DrawData& d, const FramebufferPair& pair, const Projection& projection, uint32_t t,
                       float horizontalAspectFactor) {
    const TransformGroup& group = d.transformGroups[d.viewProjTransformGroups[t]];
    // An explicit setting wins over the geometry tests below. With a factor of 4/3 the result is
    // 0.75.
    if (group.aspect == AspectAdjust) {
        return 1.0f / horizontalAspectFactor;
    }
    // Stretch has no branch of its own and ends here, with the projection left as it is.
    if (group.aspect != AspectAutomatic) {
        return 1.0f;
    }
    FixedRect rect = projection.scissorRect;
    if (projection.usesViewport()) {
        // Judges the area that is really drawn: a full-width scissor around a small viewport
        // doesn't count as filling the picture.
        rect = rect.intersection(viewportRect(d, t));
    }
    if (rect.isEmpty()) {
        return 1.0f;
    }
    const bool spansPair = coversHorizontally(rect, pair.scissorRect);
    const bool wide = (rect.lry - rect.uly) < (rect.lrx - rect.ulx);
    // All three must hold, so that a narrow inset, an off-centre view or a tall split-screen half
    // keeps its shape.
    if (spansPair && d.viewportOrigins[t] == CentredViewportOrigin && wide) {
        return 1.0f / horizontalAspectFactor;
    }
    return 1.0f;
}

// Vectors are rows here, multiplied by view and then projection, so the first column produces the
// horizontal clip coordinate and nothing else is scaled.
void scaleFirstColumn(float4x4& m, float c) {
    for (int row = 0; row < 4; row++) {
        m[row][0] *= c;
    }
}

} // namespace

void ProjectionProcessor::process(const ProcessParams& params) {
    for (uint32_t slot : params.curFrame->workloadIndices) {
        DrawData& d = params.queue->workloads[slot].drawData;
        // Done for all workloads before any scene, as processScene skips some projections. Their
        // entries then hold the game's own matrices, and the arrays already have the size that
        // processScene indexes into.
        d.interpViewTransforms = d.viewTransforms;
        d.prevViewTransforms = d.viewTransforms;
        d.interpProjTransforms = d.projTransforms;
        d.prevProjTransforms = d.projTransforms;
        d.interpViewProjTransforms = d.viewProjTransforms;
        d.prevViewProjTransforms = d.viewProjTransforms;
    }
    for (const std::vector<GameScene>* scenes :
         {&params.curFrame->perspectiveScenes, &params.curFrame->orthographicScenes}) {
        // The index starts at 0 in both lists, so it doesn't identify a scene by itself. That is
        // why the free camera test in processScene also asks for a perspective projection.
        for (uint32_t i = 0; i < scenes->size(); i++) {
            processScene(params, (*scenes)[i], i);
        }
    }
}

void ProjectionProcessor::processScene(const ProcessParams& params, const GameScene& scene, uint32_t sceneIndex) {
    WorkloadQueue& queue = *params.queue;
    for (const GameIndices::Projection& indices : scene.projections) {
        Workload& workload = queue.workloads[indices.workloadIndex];
        DrawData& d = workload.drawData;
        const FramebufferPair& pair = workload.fbPairs[indices.pairIndex];
        const Projection& projection = pair.projections[indices.projectionIndex];
        const uint32_t t = projection.transformsIndex;
        if (projection.scissorRect.isNull() || t >= d.viewProjTransforms.size()) {
            continue;
        }

        const GameFrameMap::ViewProjectionMap* match = nullptr;
        const DrawData* previous = nullptr;
        // An enabled debugger camera turns blending off for the whole workload, not just for the
        // scene it looks at.
        if (interpolates(params, indices.workloadIndex) && !workload.debuggerCamera.enabled) {
            const GameFrameMap::WorkloadMap& map = params.curFrame->workloadMaps[indices.workloadIndex];
            // The map may hold fewer entries than there are transforms; one beyond its end counts
            // as unmatched and is drawn without blending.
            if (t < map.viewProjections.size() && map.viewProjections[t].matched) {
                match = &map.viewProjections[t];
                previous = &queue.workloads[map.prevWorkloadId].drawData;
            }
        }

        const float c = aspectCorrection(d, pair, projection, t, params.horizontalAspectFactor);
        // The debugger's free camera looks at its scene in place of the
        // game's camera.
        const DebuggerCamera& camera = workload.debuggerCamera;
        const bool freeCamera =
            camera.enabled && projection.type == Projection::Type::Perspective && sceneIndex == camera.sceneIndex;
        const float4x4& view = freeCamera ? camera.viewMatrix : d.viewTransforms[t];
        float4x4 proj = freeCamera ? camera.projMatrix : d.projTransforms[t];
        // Works on a copy, so the game's projection stays unscaled for the next frame to blend
        // from.
        scaleFirstColumn(proj, c);

        float4x4 interpView = view;
        float4x4 interpProj = proj;
        float4x4 prevView = view;
        float4x4 prevProj = proj;
        if (match != nullptr) {
            // Taken from the game's matrices of the previous frame, not from its blended ones, so
            // errors don't build up. The two weights then pick two points between the same pair of
            // frames.
            const float4x4& before = previous->viewTransforms[match->prevIndex];
            interpView = match->rigidBody.lerp(params.curWeight, before, view, false);
            prevView = match->rigidBody.lerp(params.prevWeight, before, view, false);
            if (match->rigidBody.interpolatePerspective) {
                float4x4 beforeProj = previous->projTransforms[match->prevIndex];
                // The old projection gets the same correction as the new one; otherwise the blend
                // would also drift between two aspects.
                scaleFirstColumn(beforeProj, c);
                interpProj = lerpMatrix(beforeProj, proj, params.curWeight);
                prevProj = lerpMatrix(beforeProj, proj, params.prevWeight);
            }
        }
        d.interpViewTransforms[t] = interpView;
        d.interpProjTransforms[t] = interpProj;
        // Multiplied from the blended parts rather than blended as a product, which keeps the
        // three matrices consistent and includes the aspect correction.
        d.interpViewProjTransforms[t] = mul(interpView, interpProj);
        d.prevViewTransforms[t] = prevView;
        d.prevProjTransforms[t] = prevProj;
        d.prevViewProjTransforms[t] = mul(prevView, prevProj);
    }
}

void ProjectionProcessor::upload(const ProcessParams& params) {
    for (uint32_t slot : params.curFrame->workloadIndices) {
        Workload& workload = params.queue->workloads[slot];
        // Just the combined matrices for the current weight are uploaded here.
        const std::vector<float4x4>& viewProj = workload.drawData.interpViewProjTransforms;
        addUpload(viewProj.data(), viewProj.size(), sizeof(float4x4),
                  &workload.drawBuffers[DrawBufferSlot::ViewProjTransforms]);
    }
    submitUploads(params.worker);
}

} // namespace Lantern
