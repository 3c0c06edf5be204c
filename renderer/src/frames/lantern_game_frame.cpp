/*
 * Sorts the projections of a frame's workloads into scenes seen by the same camera, and supplies
 * the pieces for matching one frame with another. set() rebuilds the scenes and empties the
 * earlier match results. Scenes store indices into the queue, so they hold only as long as the
 * queue's slots keep the same workloads. The map builders and computeTransformMatch then give ids,
 * call hashes and distances by which transforms and calls can be paired up.
 */
#include "lantern/frames/lantern_game_frame.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"

#include <xxhash.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace Lantern {

namespace {

// Groups with this id carry no usable id of their own: the id map leaves them out, and their calls
// are flagged so that transforms can be matched through the call instead.
constexpr uint32_t AutomaticGroupId = 0xFFFFFFFF;
// Views and projections closer than this are the same camera.
constexpr float SameCameraDifference = 1e-6f;

const Projection& projectionAt(const WorkloadQueue& queue, const GameIndices::Projection& indices) {
    return queue.workloads[indices.workloadIndex].fbPairs[indices.pairIndex].projections[indices.projectionIndex];
}

} // namespace

// A lower score is a better match and sorts first.
bool operator<(const MatchCandidate& a, const MatchCandidate& b) { return a.score < b.score; }

// The depth image matters only if both pairs use depth, so a colour-only pair can join one with
// depth on the same colour image. The colour image must agree in address, format, pixel size and
// width.
bool GameFrame::areFramebufferPairsCompatible(const WorkloadQueue& queue, const GameIndices::FramebufferPair& a,
                                              const GameIndices::FramebufferPair& b) {
    if (a.workloadIndex == b.workloadIndex && a.pairIndex == b.pairIndex) {
        return true;
    }
    const FramebufferPair& pairA = queue.workloads[a.workloadIndex].fbPairs[a.pairIndex];
    const FramebufferPair& pairB = queue.workloads[b.workloadIndex].fbPairs[b.pairIndex];
    const bool depthA = pairA.depthRead || pairA.depthWrite;
    const bool depthB = pairB.depthRead || pairB.depthWrite;
    if (depthA && depthB && pairA.depthImage.address != pairB.depthImage.address) {
        return false;
    }
    return pairA.colorImage.address == pairB.colorImage.address && pairA.colorImage.fmt == pairB.colorImage.fmt &&
           pairA.colorImage.siz == pairB.colorImage.siz && pairA.colorImage.width == pairB.colorImage.width;
}

bool GameFrame::isSceneCompatible(const WorkloadQueue& queue, const GameScene& scene,
                                  const GameIndices::Projection& projection) {
    // The comparison is with the scene's first projection, so small camera differences cannot add
    // up along the list. It also means a scene must not be empty.
    const GameIndices::Projection& first = scene.projections.front();
    const bool samePair = first.workloadIndex == projection.workloadIndex && first.pairIndex == projection.pairIndex;
    if (!samePair && !areFramebufferPairsCompatible(queue, {first.workloadIndex, first.pairIndex},
                                                    {projection.workloadIndex, projection.pairIndex})) {
        return false;
    }
    const DrawData& firstData = queue.workloads[first.workloadIndex].drawData;
    const DrawData& data = queue.workloads[projection.workloadIndex].drawData;
    const uint32_t firstIndex = projectionAt(queue, first).transformsIndex;
    const uint32_t index = projectionAt(queue, projection).transformsIndex;
    return matrixDifference(firstData.viewTransforms[firstIndex], data.viewTransforms[index]) <= SameCameraDifference &&
           matrixDifference(firstData.projTransforms[firstIndex], data.projTransforms[index]) <= SameCameraDifference;
}

// Scenes are filled in the order of the given slots, then pairs, then projections, and a
// projection joins the first scene that accepts it. The order of the indices therefore decides
// which projection stands for a scene.
void GameFrame::set(WorkloadQueue& queue, const uint32_t* indices, uint32_t count) {
    matched = false;
    perspectiveScenes.clear();
    orthographicScenes.clear();
    workloadIndices.assign(indices, indices + count);
    for (uint32_t slot : workloadIndices) {
        const Workload& workload = queue.workloads[slot];
        for (uint32_t pairIndex = 0; pairIndex < workload.fbPairCount; pairIndex++) {
            const FramebufferPair& pair = workload.fbPairs[pairIndex];
            for (uint32_t projectionIndex = 0; projectionIndex < pair.projectionCount; projectionIndex++) {
                std::vector<GameScene>* scenes = nullptr;
                switch (pair.projections[projectionIndex].type) {
                case Projection::Type::Perspective:
                    scenes = &perspectiveScenes;
                    break;
                case Projection::Type::Orthographic:
                    scenes = &orthographicScenes;
                    break;
                default:
                    // This continues the projection loop, so projections of other types, such as
                    // rectangles, join no scene.
                    continue;
                }
                const GameIndices::Projection indicesOf = {slot, pairIndex, projectionIndex};
                GameScene* home = nullptr;
                for (GameScene& scene : *scenes) {
                    if (isSceneCompatible(queue, scene, indicesOf)) {
                        home = &scene;
                        break;
                    }
                }
                if (home == nullptr) {
                    // The pointer is used at once and not kept, since the next emplace_back may
                    // move the scenes. The push below gives the new scene the first projection
                    // that isSceneCompatible relies on.
                    home = &scenes->emplace_back();
                }
                home->projections.push_back(indicesOf);
            }
        }
    }

    presetScene = PresetScene();
    // Clearing before resizing replaces old maps with fresh ones. There is one per slot of the
    // queue, not one per workload of this frame.
    workloadMaps.clear();
    workloadMaps.resize(queue.workloads.size());
}

bool GameFrame::isDebuggerCameraEnabled(const WorkloadQueue& queue) const {
    for (uint32_t slot : workloadIndices) {
        if (queue.workloads[slot].debuggerCamera.enabled) {
            return true;
        }
    }
    return false;
}

// Sorts transform indices by how they can be matched. Groups with ids 0, 7, 7 and automatic, all
// of order 0, give idless {0} and the entries 7 to 1 and 7 to 2; the last is skipped. Groups with
// an id but another order go into neither.
void GameFrame::buildTransformIdMap(const Workload& workload, std::multimap<uint32_t, uint32_t>& idMap,
                                    std::vector<uint32_t>& idless) {
    idMap.clear();
    idless.clear();
    const DrawData& data = workload.drawData;
    for (uint32_t i = 0; i < data.worldTransformGroups.size(); i++) {
        const TransformGroup& group = data.transformGroups[data.worldTransformGroups[i]];
        if (group.matrixId == AutomaticGroupId) {
            continue;
        }
        if (group.matrixId == 0) {
            idless.push_back(i);
        } else if (group.order == 0) {
            idMap.emplace(group.matrixId, i);
        }
    }
}

uint64_t GameFrame::hashFromCall(const GameCall& call, uint32_t transformIdHash) {
    const DrawCall& desc = call.callDesc;
    const uint32_t words[7] = {desc.colorCombiner.L, desc.colorCombiner.H, desc.otherMode.L, desc.otherMode.H,
                               desc.geometryMode,    desc.triangleCount,   transformIdHash};
    uint8_t record[sizeof(words)];
    for (size_t i = 0; i < std::size(words); i++) {
        for (size_t b = 0; b < 4; b++) {
            // Writing the low byte first makes the hash independent of the host's byte order.
            record[i * 4 + b] = uint8_t(words[i] >> (8 * b));
        }
    }
    return XXH3_64bits(record, sizeof(record));
}

// Files each call under a hash of its draw state and transform ids. Calls that look alike share a
// key, so a lookup can give several candidates that still have to be told apart.
void GameFrame::buildCallHashMap(uint32_t projectionInScene, const Workload& workload, const Projection& projection,
                                 std::multimap<uint64_t, GameCallMap>& callHashMap) {
    const DrawData& data = workload.drawData;
    for (uint32_t i = 0; i < projection.gameCallCount; i++) {
        const GameCall& call = projection.gameCalls[i];
        uint32_t hash = 0;
        uint64_t flags = 0;
        // A minimum above the maximum means the call uses no world matrix; hash and flags then
        // stay 0.
        if (call.callDesc.maxWorldMatrix >= call.callDesc.minWorldMatrix) {
            for (uint32_t t = call.callDesc.minWorldMatrix; t <= call.callDesc.maxWorldMatrix; t++) {
                const TransformGroup& group = data.transformGroups[data.worldTransformGroups[t]];
                // The multiplication makes the order of ids count: ids 1 and 2 give 35, ids 2 and
                // 1 give 67.
                hash = (hash * 33) ^ group.matrixId;
                if (group.matrixId == AutomaticGroupId || (group.matrixId != 0 && group.order == 1)) {
                    flags |= GameCallMap::TransformsMatchable;
                }
                if (group.tile != 0) {
                    flags |= GameCallMap::TilesMatchable;
                }
                // A tile value of 2 sets both tile flags, as the test above has already passed.
                if (group.tile == 2) {
                    flags |= GameCallMap::CompareTileHashes;
                }
            }
        }
        callHashMap.emplace(hashFromCall(call, hash), GameCallMap(projectionInScene, i, flags));
    }
}

TransformMatch computeTransformMatch(const float4x4& curWorld, const float4x4& curViewProj, const float4x4& prevWorld,
                                     const float4x4& prevViewProj, const RigidBody* prevBody) {
    // Determinants of opposite sign mean that one transform is mirrored and the other is not,
    // which no motion between two frames explains. FLT_MAX makes such a pair lose to any real
    // match even where valid is not looked at.
    if (determinant(extract3x3(prevWorld)) * determinant(extract3x3(curWorld)) < 0.0f) {
        return {FLT_MAX, FLT_MAX, FLT_MAX, false};
    }
    TransformMatch match;
    float3 predicted = prevWorld[3].xyz();
    // The velocity is a step per frame: from x = 10 with a velocity of 2, an object now at x = 12
    // has distance 0. Without a body the old position itself is the prediction.
    if (prevBody != nullptr) {
        predicted += prevBody->linearVelocity.xyz();
    }
    match.distance = length(curWorld[3].xyz() - predicted);
    for (int row = 0; row < 3; row++) {
        // Rows are normalised so that a change of scale does not count as rotation. Each row adds
        // 0 when unchanged and up to 2 when reversed; a quarter turn about one axis adds 1 for
        // each of two rows.
        match.rotation += 1.0f - dot(normalize(curWorld[row].xyz()), normalize(prevWorld[row].xyz()));
    }
    auto onScreen = [](const float4x4& world, const float4x4& viewProj) {
        const float4 clip = mul(world[3], viewProj);
        // A point close to the camera plane has a w near 0, where dividing would blow up the
        // distance, so its clip position is used undivided.
        return std::fabs(clip.w) < 1e-6f ? clip.xyz() : clip.xyz() / clip.w;
    };
    match.screen = length(onScreen(curWorld, curViewProj) - onScreen(prevWorld, prevViewProj));
    match.valid = true;
    return match;
}

} // namespace Lantern
