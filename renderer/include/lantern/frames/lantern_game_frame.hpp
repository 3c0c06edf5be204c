// One frame of the game as the render thread sees it, grouped into scenes of
// projections, and its pairing with the frame before it: which camera, world
// transform, texture tile and look-at direction continues which, so that
// frames drawn between the two can blend them.
#pragma once

#include "lantern/frames/lantern_workload.hpp"
#include "lantern/math/lantern_rigid_body.hpp"
#include "lantern/presets/lantern_preset_scene.hpp"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace Lantern {

class BufferUploader;
class WorkloadQueue;
struct RenderWorker;

namespace GameIndices {

struct Projection {
    uint32_t workloadIndex = 0; // the workload's slot in the queue's ring
    uint32_t pairIndex = 0;
    uint32_t projectionIndex = 0;
};

struct FramebufferPair {
    uint32_t workloadIndex = 0;
    uint32_t pairIndex = 0;
};

} // namespace GameIndices

// Projections that look at the scene the same way; the first stands for all.
struct GameScene {
    std::vector<GameIndices::Projection> projections;
};

namespace GameFrameMap {

struct ViewProjectionMap {
    RigidBody rigidBody;
    uint32_t prevIndex = 0;
    bool matched = false;
};

using TransformMap = ViewProjectionMap;

struct TileMap {
    float scrollDelta[4] = {};        // uls, ult, lrs, lrt: the step per game frame
    float interpolationStart[4] = {}; // where the tile starts at weight 0
    bool matched = false;
};

struct LookAtMap {
    float3 deltaX;
    float3 deltaY;
    bool matched = false;
};

struct WorkloadMap {
    std::vector<ViewProjectionMap> viewProjections;
    std::vector<TransformMap> transforms;
    std::vector<TileMap> tiles;
    std::vector<LookAtMap> lookAts;
    std::vector<bool> prevTransformsUsed;
    std::vector<bool> prevTilesUsed;
    std::vector<bool> prevLookAtsUsed;
    uint32_t prevWorkloadId = 0;
    bool valid = false;
};

} // namespace GameFrameMap

struct ModifiedBuffers {
    bool velocities = false;
    bool texcoordVelocities = false;

    bool any() const { return velocities || texcoordVelocities; }
    ModifiedBuffers& operator|=(const ModifiedBuffers& other) {
        velocities |= other.velocities;
        texcoordVelocities |= other.texcoordVelocities;
        return *this;
    }
};

// A draw call of a scene as stored under its hash: where it lies and what
// its world transforms allow to be paired.
struct GameCallMap {
    uint64_t value = 0;

    static constexpr uint64_t TransformsMatchable = 1ull << 30;
    static constexpr uint64_t TilesMatchable = 1ull << 31;
    static constexpr uint64_t CompareTileHashes = 1ull << 32;

    GameCallMap() = default;
    GameCallMap(uint32_t projectionIndex, uint32_t callIndex, uint64_t flags)
        : value((projectionIndex & 0x3FFull) | (uint64_t(callIndex & 0xFFFFF) << 10) | flags) {}

    uint32_t projectionIndex() const { return uint32_t(value & 0x3FF); }
    uint32_t callIndex() const { return uint32_t((value >> 10) & 0xFFFFF); }
    bool has(uint64_t flag) const { return (value & flag) != 0; }
};

struct MatchCandidate {
    uint32_t currentIndex = 0;
    uint32_t previousIndex = 0;
    float score = 0.0f;
};

bool operator<(const MatchCandidate& a, const MatchCandidate& b);

struct TransformMatch {
    float distance = 0.0f;
    float rotation = 0.0f;
    float screen = 0.0f;
    bool valid = false;
};

// How far a world transform of the previous frame would have to move to
// become one of the current frame; prevBody (may be null) predicts its motion.
TransformMatch computeTransformMatch(const float4x4& curWorld, const float4x4& curViewProj, const float4x4& prevWorld,
                                     const float4x4& prevViewProj, const RigidBody* prevBody);

struct GameFrame {
    // The result of matching, which tells the render thread which of its
    // processors and uploaders to run.
    struct MatchResult {
        bool uploaded = false;
        bool tilesMoved = false;
        bool lookAtsMatched = false;
    };

    PresetScene presetScene;
    std::vector<GameFrameMap::WorkloadMap> workloadMaps;
    std::vector<GameScene> perspectiveScenes;
    std::vector<GameScene> orthographicScenes;
    std::vector<uint32_t> workloadIndices;
    bool matched = false;

    void set(WorkloadQueue& queue, const uint32_t* indices, uint32_t count);
    // Pairs this frame with prevFrame; velocities that changed are uploaded
    // through the uploader (worker and uploader are only used then).
    MatchResult match(RenderWorker* worker, WorkloadQueue& queue, const GameFrame& prevFrame, BufferUploader* uploader);
    void matchScene(WorkloadQueue& queue, const GameFrame& prevFrame, const GameScene& current,
                    const GameScene& previous, std::unordered_map<uint32_t, ModifiedBuffers>& modified,
                    MatchResult& result);
    static ModifiedBuffers matchTransform(Workload& current, const Workload& previous, GameFrameMap::WorkloadMap& map,
                                          const GameFrameMap::WorkloadMap* prevMap, uint32_t currentIndex,
                                          uint32_t previousIndex);
    static void buildTransformIdMap(const Workload& workload, std::multimap<uint32_t, uint32_t>& idMap,
                                    std::vector<uint32_t>& idless);
    static void buildCallHashMap(uint32_t projectionInScene, const Workload& workload, const Projection& projection,
                                 std::multimap<uint64_t, GameCallMap>& callHashMap);
    static uint64_t hashFromCall(const GameCall& call, uint32_t transformIdHash);
    static bool isSceneCompatible(const WorkloadQueue& queue, const GameScene& scene,
                                  const GameIndices::Projection& projection);
    static bool areFramebufferPairsCompatible(const WorkloadQueue& queue, const GameIndices::FramebufferPair& a,
                                              const GameIndices::FramebufferPair& b);
    bool isDebuggerCameraEnabled(const WorkloadQueue& queue) const;

private:
    void matchScenes(WorkloadQueue& queue, const GameFrame& prevFrame, const std::vector<GameScene>& current,
                     const std::vector<GameScene>& previous, std::unordered_map<uint32_t, ModifiedBuffers>& modified,
                     MatchResult& result);
};

} // namespace Lantern
