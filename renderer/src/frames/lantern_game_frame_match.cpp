/*
 * Pairs the contents of one game frame with those of the frame before it and records how each
 * matched item moved. GameFrame::match resets a map for each workload pair, pairs transforms by
 * identifier, then passes the scenes to matchScenes, which pairs them by camera and runs
 * matchScene on each pair. Transforms, tiles and look-ats are claimed greedily, one to one,
 * through the matched flags and the lists of used previous items. The previous frame's workloads
 * must still be in their queue slots, since both sides are read from there. Velocities written on
 * the way are uploaded at the end.
 */
#include "lantern/frames/lantern_game_frame.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_buffer_uploader.hpp"

#include <xxhash.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>
#include <utility>

namespace Lantern {

namespace {

// Matrix identifier that asks for automatic matching: addPairs accepts it whatever the group's
// order value, and matchScene accepts a view projection that has it without looking at the other
// side. Identifier 0 passes neither test.
constexpr uint32_t AutomaticGroupId = 0xFFFFFFFF;
// Both bits of the geometry mode that make the RSP compute texture
// coordinates from the look-at directions.
constexpr uint32_t LookAtGeometryBits = 0x20000 | 0x40000;

using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// The group is reached through two tables, transform to group index and group index to group, so
// several transforms can share the settings of one group.
const TransformGroup& worldGroup(const DrawData& data, uint32_t transform) {
    return data.transformGroups[data.worldTransformGroups[transform]];
}

const TransformGroup& viewProjGroup(const DrawData& data, uint32_t index) {
    return data.transformGroups[data.viewProjTransformGroups[index]];
}

// The vertices of a world transform run up to the next transform's first
// vertex, the last transform's up to the vertex count.
std::pair<uint32_t, uint32_t> vertexRange(const DrawData& data, uint32_t transform) {
    const uint32_t start = data.worldTransformVertexStarts[transform];
    // With starts 0, 4 and 10 and 15 vertices, transform 1 gets the six vertices from 4 and
    // transform 2 the five from 10.
    const uint32_t end = transform + 1 < data.worldTransformVertexStarts.size()
                             ? data.worldTransformVertexStarts[transform + 1]
                             : uint32_t(data.worldIndices.size());
    // An end below the start yields an empty range; the unsigned subtraction would otherwise wrap
    // to a huge count.
    return {start, end > start ? end - start : 0};
}

// The hash covers the raw bytes, so 0.0 and -0.0 count as different. Both `first` and `count` are
// in floats, not vertices: callers multiply by 3 for positions and by 2 for texture coordinates.
uint64_t hashFloats(const std::vector<float>& list, size_t first, size_t count) {
    return XXH3_64bits(list.data() + first, count * sizeof(float));
}

int32_t nearest(float x) { return int32_t(std::lround(x)); }

// Brings a value into the range from 0 up to, but not including, the period. The period is added
// because `%` keeps the sign of the dividend: with mask 8 the period is 32, and -3 becomes 29.
// Mask 0 has no period and would mean a division by zero, so the value comes back unchanged.
int32_t wrapResidue(int32_t value, int32_t mask) {
    if (mask == 0) {
        return value;
    }
    const int32_t period = 4 * mask;
    return ((value % period) + period) % period;
}

// Both pointers are borrowed from the queue and hold only while its workloads keep their calls in
// place.
struct CallRef {
    const Workload* workload;
    const GameCall* call;
};

// An entry stores indices only. Its projection index counts within a scene, so the scene passed
// here must be the one the entry's hash map was built from.
CallRef callOf(const WorkloadQueue& queue, const GameScene& scene, const GameCallMap& entry) {
    const GameIndices::Projection& indices = scene.projections[entry.projectionIndex()];
    const Workload& workload = queue.workloads[indices.workloadIndex];
    const Projection& projection = workload.fbPairs[indices.pairIndex].projections[indices.projectionIndex];
    return {&workload, &projection.gameCalls[entry.callIndex()]};
}

const Projection& projectionAt(const WorkloadQueue& queue, const GameIndices::Projection& indices) {
    return queue.workloads[indices.workloadIndex].fbPairs[indices.pairIndex].projections[indices.projectionIndex];
}

// Null tells the callers that there is no earlier motion to continue. The slot is one of the
// previous frame's, not the current one's.
const GameFrameMap::WorkloadMap* previousMap(const GameFrame& prevFrame, uint32_t slot) {
    if (!prevFrame.matched || !prevFrame.workloadMaps[slot].valid) {
        return nullptr;
    }
    return &prevFrame.workloadMaps[slot];
}

// Only proposes pairs for two calls with the same hash; claiming them is left to matchScene. The
// sets drop duplicates when several calls share a transform or tile, and they iterate in ascending
// index order, which keeps the later greedy passes repeatable.
void addPairs(const WorkloadQueue& queue, const GameScene& currentScene, const GameScene& previousScene,
              const GameCallMap& currentEntry, const GameCallMap& previousEntry, PairSet& transformPairs,
              PairSet& tilePairs, PairSet& lookAtPairs) {
    const CallRef c = callOf(queue, currentScene, currentEntry);
    const CallRef p = callOf(queue, previousScene, previousEntry);
    const DrawCall& cd = c.call->callDesc;
    const DrawCall& pd = p.call->callDesc;
    const DrawData& cData = c.workload->drawData;
    const DrawData& pData = p.workload->drawData;

    const uint32_t span = uint32_t(cd.maxWorldMatrix) - uint32_t(cd.minWorldMatrix);
    const uint32_t prevSpan = uint32_t(pd.maxWorldMatrix) - uint32_t(pd.minWorldMatrix);
    // Equal spans let matrices pair by position: 4 to 6 against 10 to 12 gives (4, 10), (5, 11)
    // and (6, 12). A maximum one below the minimum wraps to 0xFFFFFFFF, which is excluded because
    // `t <= span` would then hold forever.
    if (span == prevSpan && span != 0xFFFFFFFF && currentEntry.has(GameCallMap::TransformsMatchable) &&
        previousEntry.has(GameCallMap::TransformsMatchable)) {
        for (uint32_t t = 0; t <= span; t++) {
            const uint32_t ct = cd.minWorldMatrix + t;
            const uint32_t pt = pd.minWorldMatrix + t;
            const TransformGroup& cg = worldGroup(cData, ct);
            const uint32_t id = cg.matrixId;
            if (id != worldGroup(pData, pt).matrixId) {
                continue;
            }
            // An explicit identifier is proposed here only if the current group's order is 1; the
            // previous group's order is not consulted.
            if (id == AutomaticGroupId || (id != 0 && cg.order == 1)) {
                transformPairs.emplace(ct, pt);
            }
        }
    }

    if (cd.tileCount == pd.tileCount && cd.tileCount != 0 && currentEntry.has(GameCallMap::TilesMatchable) &&
        previousEntry.has(GameCallMap::TilesMatchable)) {
        // Hashes count only when both calls ask for them; otherwise tiles pair by position alone.
        // A differing hash drops that one tile and leaves the call's other tiles in play.
        const bool compareHashes =
            currentEntry.has(GameCallMap::CompareTileHashes) && previousEntry.has(GameCallMap::CompareTileHashes);
        for (uint32_t i = 0; i < cd.tileCount; i++) {
            if (compareHashes &&
                cData.callTiles[cd.tileIndex + i].tmemHashOrID != pData.callTiles[pd.tileIndex + i].tmemHashOrID) {
                continue;
            }
            tilePairs.emplace(cd.tileIndex + i, pd.tileIndex + i);
        }
    }

    if ((cd.geometryMode & LookAtGeometryBits) == LookAtGeometryBits &&
        (pd.geometryMode & LookAtGeometryBits) == LookAtGeometryBits) {
        // The call's first vertex alone decides, so one look-at stands for the whole call. The
        // shift drops the two low bits, which are not part of the index: a stored 13 refers to
        // look-at 3.
        const uint32_t cl = cData.lookAtIndices[cData.faceIndices[c.call->faceIndicesStart]] >> 2;
        const uint32_t pl = pData.lookAtIndices[pData.faceIndices[p.call->faceIndicesStart]] >> 2;
        lookAtPairs.emplace(cl, pl);
    }
}

void matchTile(const interop::RDPTile& a, const interop::RDPTile& b, const GameFrameMap::TileMap* prevEntry,
               GameFrameMap::TileMap& tile, bool& moved) {
    // The earlier entry brings its scroll step along, so this copy has to come before `old` is
    // read.
    if (prevEntry != nullptr) {
        tile = *prevEntry;
    }
    const float old[4] = {tile.scrollDelta[0], tile.scrollDelta[1], tile.scrollDelta[2], tile.scrollDelta[3]};
    const float current[4] = {a.uls, a.ult, a.lrs, a.lrt};
    const float previous[4] = {b.uls, b.ult, b.lrs, b.lrt};
    for (int x = 0; x < 4; x++) {
        // Even positions are the s coordinates and odd ones the t coordinates, so one loop serves
        // both axes and both corners.
        const bool sAxis = (x % 2) == 0;
        const int32_t mask = sAxis ? a.masks : a.maskt;
        const int32_t clampMirror = sAxis ? a.cms : a.cmt;
        // Example of a wrap with mask 8: from 30 with a last step of 4 the coordinate arrives at
        // 2, so d is -28. Both 2 and 34 leave 2 modulo 32, and the step stays 4.
        const float d = current[x] - previous[x];
        // A coordinate that merely continued the last step and wrapped
        // around its mask keeps that step instead of jumping back.
        const bool wrapped = clampMirror == 0 &&
                             wrapResidue(nearest(current[x]), mask) == wrapResidue(nearest(previous[x] + old[x]), mask);
        tile.interpolationStart[x] = current[x] - old[x];
        tile.scrollDelta[x] = (wrapped || std::fabs(d) >= 2.0f * float(mask)) ? old[x] : d;
        // Taken from the raw difference, so a tile that kept its old step still counts as moved.
        // The flag gathers over many tiles and is not cleared here.
        moved |= d != 0.0f;
    }
    tile.matched = true;
}

// The corner coordinates are left out because their change is what matchTile measures. matchTile
// reads masks and clamp modes from the current tile alone, which is valid only once this check has
// passed.
bool sameTileLayout(const interop::RDPTile& a, const interop::RDPTile& b) {
    return a.fmt == b.fmt && a.siz == b.siz && a.stride == b.stride && a.masks == b.masks && a.maskt == b.maskt &&
           a.cms == b.cms && a.cmt == b.cmt && a.shifts == b.shifts && a.shiftt == b.shiftt;
}

} // namespace

// Records one transform pair and returns which velocity lists need an upload. It claims both
// indices without checking them, so callers must pass a pair in which neither side is taken.
ModifiedBuffers GameFrame::matchTransform(Workload& current, const Workload& previous, GameFrameMap::WorkloadMap& map,
                                          const GameFrameMap::WorkloadMap* prevMap, uint32_t currentIndex,
                                          uint32_t previousIndex) {
    DrawData& cData = current.drawData;
    const DrawData& pData = previous.drawData;
    GameFrameMap::TransformMap& entry = map.transforms[currentIndex];
    // The rigid body is taken over before the updates below, so that they continue the motion
    // recorded for the same object one frame earlier. Without a previous map they start from the
    // entry as match reset it.
    if (prevMap != nullptr) {
        entry.rigidBody = prevMap->transforms[previousIndex].rigidBody;
    }
    const TransformGroup& group = worldGroup(cData, currentIndex);
    const float4x4& curWorld = cData.worldTransforms[currentIndex];
    const float4x4& prevWorld = pData.worldTransforms[previousIndex];
    entry.rigidBody.updateLinear(prevWorld, curWorld, group.position);
    entry.rigidBody.updateAngular(prevWorld, curWorld, group.rotation, group.scale, group.skew);
    entry.rigidBody.updatePerspective(prevWorld, curWorld, group.perspective);
    entry.rigidBody.updateDecomposition(curWorld, group.decompose != 0);
    entry.prevIndex = previousIndex;
    entry.matched = true;
    map.prevTransformsUsed[previousIndex] = true;

    ModifiedBuffers modified;
    const auto [cs, n] = vertexRange(cData, currentIndex);
    const auto [ps, m] = vertexRange(pData, previousIndex);
    // Vertices are compared one by one in order, so unequal counts rule out velocities. The
    // transform itself stays matched.
    if (n != m) {
        return modified;
    }
    uint64_t hc = 0;
    uint64_t hp = 0;
    // Texture mode 2 needs the position hashes too, because it gives up texture velocities when
    // the positions changed. If neither setting asks for them, both hashes stay 0 and compare as
    // equal.
    if (group.vertex != 0 || group.texcoord == 2) {
        hc = hashFloats(cData.positions, size_t(cs) * 3, size_t(n) * 3);
        hp = hashFloats(pData.positions, size_t(ps) * 3, size_t(n) * 3);
    }
    if (group.vertex != 0 && hc != hp) {
        for (size_t i = 0; i < size_t(n) * 3; i++) {
            cData.velocities[size_t(cs) * 3 + i] =
                cData.positions[size_t(cs) * 3 + i] - pData.positions[size_t(ps) * 3 + i];
        }
        modified.velocities = true;
    }
    if (group.texcoord == 0) {
        return modified;
    }
    const uint64_t tcHash = hashFloats(cData.texcoords, size_t(cs) * 2, size_t(n) * 2);
    const uint64_t prevTcHash = hashFloats(pData.texcoords, size_t(ps) * 2, size_t(n) * 2);
    if (!(group.texcoord == 2 && hc != hp) && tcHash != prevTcHash && n > 0) {
        for (size_t j = 0; j < size_t(n) * 2; j++) {
            float d = cData.texcoords[size_t(cs) * 2 + j] - pData.texcoords[size_t(ps) * 2 + j];
            // A coordinate that jumped by about one wrap period scrolled
            // across the wrap point: its velocity is the short way round.
            const float wrap = current.texcoordWrapPoint[j % 2];
            // With a wrap point of 32, going from 31 to 1 gives -30; -30 / 32 rounds to -1, so the
            // velocity becomes 2. A wrap point of 0 skips the correction and with it the division.
            if (wrap != 0.0f && std::fabs(d) > wrap / 2.0f) {
                d -= wrap * std::round(d / wrap);
            }
            cData.texcoordVelocities[size_t(cs) * 2 + j] = d;
        }
    }
    modified.texcoordVelocities = true;
    return modified;
}

// Works in stages: views first, then draw calls with equal hashes propose pairs, then transforms,
// tiles and look-ats are claimed from those. The map of the current slot must already have been
// sized by match.
void GameFrame::matchScene(WorkloadQueue& queue, const GameFrame& prevFrame, const GameScene& current,
                           const GameScene& previous, std::unordered_map<uint32_t, ModifiedBuffers>& modified,
                           MatchResult& result) {
    if (current.projections.empty() || previous.projections.empty()) {
        return;
    }
    // The first projection selects the workload and map for the whole scene. Indices found through
    // later projections are applied to that same map, so the projections of a scene have to share
    // one workload.
    const uint32_t currentSlot = current.projections.front().workloadIndex;
    const uint32_t previousSlot = previous.projections.front().workloadIndex;
    Workload& W = queue.workloads[currentSlot];
    const Workload& V = queue.workloads[previousSlot];
    GameFrameMap::WorkloadMap& map = workloadMaps[currentSlot];
    const GameFrameMap::WorkloadMap* prevMap = previousMap(prevFrame, previousSlot);

    thread_local std::multimap<uint64_t, GameCallMap> currentCalls;
    thread_local std::multimap<uint64_t, GameCallMap> previousCalls;
    thread_local PairSet transformPairs;
    thread_local PairSet tilePairs;
    thread_local PairSet lookAtPairs;
    thread_local std::vector<MatchCandidate> candidates;
    // These containers outlive the call, and pairs left from the last scene would carry indices
    // that mean nothing in this one.
    currentCalls.clear();
    previousCalls.clear();
    transformPairs.clear();
    tilePairs.clear();
    lookAtPairs.clear();
    candidates.clear();

    bool haveMatchedVp = false;
    uint32_t matchedVp = 0;
    for (uint32_t k = 0; k < current.projections.size(); k++) {
        const GameIndices::Projection& indices = current.projections[k];
        const Workload& workload = queue.workloads[indices.workloadIndex];
        const Projection& projection = projectionAt(queue, indices);
        // Done ahead of the early exits below, so that a projection's calls enter the table even
        // when its view finds no match.
        buildCallHashMap(k, workload, projection, currentCalls);
        const uint32_t vp = projection.transformsIndex;
        // Once one view has matched, the scene's remaining projections copy its entry, motion
        // included, and are not compared themselves.
        if (haveMatchedVp) {
            map.viewProjections[vp] = map.viewProjections[matchedVp];
            continue;
        }
        if (k >= previous.projections.size() || map.viewProjections[vp].matched) {
            continue;
        }
        GameFrameMap::ViewProjectionMap& entry = map.viewProjections[vp];
        const GameIndices::Projection& previousIndices = previous.projections[k];
        const Workload& previousWorkload = queue.workloads[previousIndices.workloadIndex];
        const uint32_t pvp = projectionAt(queue, previousIndices).transformsIndex;
        const TransformGroup& group = viewProjGroup(workload.drawData, vp);
        TransformGroup modes = group;
        bool matches = false;
        // An automatic group overrides its modes in the local copy only; the group in the draw
        // data keeps its values.
        if (group.matrixId == AutomaticGroupId) {
            modes.position = modes.rotation = modes.scale = modes.skew = 1;
            modes.decompose = 0;
            matches = true;
        } else if (group.matrixId != 0) {
            matches = viewProjGroup(previousWorkload.drawData, pvp).matrixId == group.matrixId;
        }
        if (!matches) {
            entry = {};
            continue;
        }
        if (prevMap != nullptr) {
            entry.rigidBody = prevMap->viewProjections[pvp].rigidBody;
        }
        const float4x4& curView = workload.drawData.viewTransforms[vp];
        const float4x4& prevView = previousWorkload.drawData.viewTransforms[pvp];
        entry.rigidBody.updateLinear(prevView, curView, modes.position);
        entry.rigidBody.updateAngular(prevView, curView, modes.rotation, modes.scale, modes.skew);
        entry.rigidBody.updateDecomposition(curView, modes.decompose != 0);
        entry.prevIndex = pvp;
        entry.matched = true;
        haveMatchedVp = true;
        matchedVp = vp;
    }
    for (uint32_t k = 0; k < previous.projections.size(); k++) {
        const GameIndices::Projection& indices = previous.projections[k];
        buildCallHashMap(k, queue.workloads[indices.workloadIndex], projectionAt(queue, indices), previousCalls);
    }

    // Each current call meets every previous call with the same hash: two against three gives six
    // calls of addPairs. Which of the resulting pairs survive is settled by the claiming loops
    // below.
    for (const auto& [hash, currentEntry] : currentCalls) {
        const auto [first, last] = previousCalls.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            addPairs(queue, current, previous, currentEntry, it->second, transformPairs, tilePairs, lookAtPairs);
        }
    }

    const float4x4& curViewProj =
        W.drawData.viewProjTransforms[projectionAt(queue, current.projections.front()).transformsIndex];
    const float4x4& prevViewProj =
        V.drawData.viewProjTransforms[projectionAt(queue, previous.projections.front()).transformsIndex];
    for (const auto& [ct, pt] : transformPairs) {
        const TransformMatch r =
            computeTransformMatch(W.drawData.worldTransforms[ct], curViewProj, V.drawData.worldTransforms[pt],
                                  prevViewProj, prevMap != nullptr ? &prevMap->transforms[pt].rigidBody : nullptr);
        if (!r.valid) {
            continue;
        }
        float score = 0.0f;
        // A part of FLT_MAX is left out because it would drown the others: 0.5, FLT_MAX and 0.25
        // add up to 0.75.
        for (float part : {r.distance, r.rotation, r.screen}) {
            if (part < FLT_MAX) {
                score += part;
            }
        }
        candidates.push_back({ct, pt, score});
    }
    // The order decides which pair gets first choice. A stable sort leaves candidates that compare
    // equal in the ascending index order of the set, so the outcome does not vary between runs.
    std::stable_sort(candidates.begin(), candidates.end());
    ModifiedBuffers gathered;
    for (const MatchCandidate& candidate : candidates) {
        // This also passes over transforms that match already paired by identifier or that an
        // earlier scene claimed.
        if (map.transforms[candidate.currentIndex].matched || map.prevTransformsUsed[candidate.previousIndex]) {
            continue;
        }
        gathered |= matchTransform(W, V, map, prevMap, candidate.currentIndex, candidate.previousIndex);
    }
    // The entry is created only when a flag is set, because match takes an empty `modified` to
    // mean that there is nothing to upload.
    if (gathered.any()) {
        modified[currentSlot] |= gathered;
    }

    // Tiles have no score, so the first free pair in index order wins: of (5, 7), (5, 9) and (6,
    // 7), tile 5 takes 7 and the other two are skipped.
    for (const auto& [ct, pt] : tilePairs) {
        GameFrameMap::TileMap& tile = map.tiles[ct];
        if (tile.matched || map.prevTilesUsed[pt]) {
            continue;
        }
        const interop::RDPTile& a = W.drawData.rdpTiles[ct];
        const interop::RDPTile& b = V.drawData.rdpTiles[pt];
        // Checked before anything is claimed, so a rejected pair leaves both tiles free for later
        // pairs.
        if (!sameTileLayout(a, b)) {
            continue;
        }
        matchTile(a, b, prevMap != nullptr ? &prevMap->tiles[pt] : nullptr, tile, result.tilesMoved);
        map.prevTilesUsed[pt] = true;
    }

    // Look-ats are claimed in index order like the tiles, but store a plain difference and take
    // nothing over from the previous map.
    for (const auto& [cl, pl] : lookAtPairs) {
        GameFrameMap::LookAtMap& lookAt = map.lookAts[cl];
        if (lookAt.matched || map.prevLookAtsUsed[pl]) {
            continue;
        }
        lookAt.matched = true;
        lookAt.deltaX = W.drawData.rspLookAts[cl].x - V.drawData.rspLookAts[pl].x;
        lookAt.deltaY = W.drawData.rspLookAts[cl].y - V.drawData.rspLookAts[pl].y;
        map.prevLookAtsUsed[pl] = true;
        result.lookAtsMatched = true;
    }
}

// Scores every current scene against every previous one by their first projections' view and
// projection matrices, then claims pairs greedily. Three scenes against two make six candidates
// and at most two pairs; the scene left over is not matched. Each scene needs at least one
// projection, since front() is read here.
void GameFrame::matchScenes(WorkloadQueue& queue, const GameFrame& prevFrame, const std::vector<GameScene>& current,
                            const std::vector<GameScene>& previous,
                            std::unordered_map<uint32_t, ModifiedBuffers>& modified, MatchResult& result) {
    // Separate from the list of the same name in matchScene, which clears its own while this one
    // is still being iterated.
    thread_local std::vector<MatchCandidate> candidates;
    thread_local std::vector<bool> currentUsed;
    thread_local std::vector<bool> previousUsed;
    candidates.clear();
    currentUsed.assign(current.size(), false);
    previousUsed.assign(previous.size(), false);
    for (uint32_t i = 0; i < current.size(); i++) {
        const GameIndices::Projection& ci = current[i].projections.front();
        const DrawData& cData = queue.workloads[ci.workloadIndex].drawData;
        const uint32_t cIndex = projectionAt(queue, ci).transformsIndex;
        for (uint32_t j = 0; j < previous.size(); j++) {
            const GameIndices::Projection& pj = previous[j].projections.front();
            const DrawData& pData = queue.workloads[pj.workloadIndex].drawData;
            const uint32_t pIndex = projectionAt(queue, pj).transformsIndex;
            const float score = matrixDifference(cData.viewTransforms[cIndex], pData.viewTransforms[pIndex]) +
                                matrixDifference(cData.projTransforms[cIndex], pData.projTransforms[pIndex]);
            candidates.push_back({i, j, score});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end());
    for (const MatchCandidate& candidate : candidates) {
        if (currentUsed[candidate.currentIndex] || previousUsed[candidate.previousIndex]) {
            continue;
        }
        currentUsed[candidate.currentIndex] = true;
        previousUsed[candidate.previousIndex] = true;
        matchScene(queue, prevFrame, current[candidate.currentIndex], previous[candidate.previousIndex], modified,
                   result);
    }
}

GameFrame::MatchResult GameFrame::match(RenderWorker* worker, WorkloadQueue& queue, const GameFrame& prevFrame,
                                        BufferUploader* uploader) {
    MatchResult result;
    matched = true;
    thread_local std::unordered_map<uint32_t, ModifiedBuffers> modified;
    thread_local std::vector<BufferUploader::Upload> uploads;
    modified.clear();
    uploads.clear();

    // Workloads pair by their position in the frame, so surplus ones in the longer frame are not
    // visited by this loop.
    const size_t workloadCount = std::min(workloadIndices.size(), prevFrame.workloadIndices.size());
    for (size_t i = 0; i < workloadCount; i++) {
        const uint32_t currentSlot = workloadIndices[i];
        const uint32_t previousSlot = prevFrame.workloadIndices[i];
        Workload& W = queue.workloads[currentSlot];
        const Workload& V = queue.workloads[previousSlot];
        GameFrameMap::WorkloadMap& map = workloadMaps[currentSlot];
        map.prevWorkloadId = previousSlot;
        map.valid = true;
        // assign rather than resize, because the slot's map may hold entries of an earlier frame,
        // and the matched and used flags must all start out false.
        map.viewProjections.assign(W.drawData.viewProjTransforms.size(), {});
        map.transforms.assign(W.drawData.worldTransforms.size(), {});
        map.tiles.assign(W.drawData.rdpTiles.size(), {});
        map.lookAts.assign(W.drawData.rspLookAts.size(), {});
        map.prevTransformsUsed.assign(V.drawData.worldTransforms.size(), false);
        map.prevTilesUsed.assign(V.drawData.rdpTiles.size(), false);
        map.prevLookAtsUsed.assign(V.drawData.rspLookAts.size(), false);

        // Only the current workload's identifier map is built here. The previous workload's is
        // read as it stands, so it depends on having been built earlier.
        buildTransformIdMap(W, W.transformIdMap, W.idlessTransforms);
        const GameFrameMap::WorkloadMap* prevMap = previousMap(prevFrame, previousSlot);
        // The k-th transform with an identifier in this workload continues
        // the k-th with the same identifier in the previous one.
        ModifiedBuffers gathered;
        auto c = W.transformIdMap.begin();
        auto p = V.transformIdMap.begin();
        // Walks two maps sorted by identifier side by side. With current identifiers 5, 5, 7 and
        // previous 5, 7, the first 5 pairs with 5, the second 5 is stepped over because 5 is below
        // 7, and then the 7s pair.
        while (c != W.transformIdMap.end() && p != V.transformIdMap.end()) {
            if (c->first < p->first) {
                ++c;
            } else if (p->first < c->first) {
                ++p;
            } else {
                gathered |= matchTransform(W, V, map, prevMap, c->second, p->second);
                ++c;
                ++p;
            }
        }
        if (gathered.any()) {
            modified[currentSlot] |= gathered;
        }
        for (uint32_t index : W.idlessTransforms) {
            map.transforms[index] = {};
        }
    }

    // Scenes come after the identifier pass over all the workloads, so a pair made by identifier
    // takes precedence over one made by score.
    matchScenes(queue, prevFrame, perspectiveScenes, prevFrame.perspectiveScenes, modified, result);
    matchScenes(queue, prevFrame, orthographicScenes, prevFrame.orthographicScenes, modified, result);

    if (modified.empty()) {
        return result;
    }
    for (const auto& [slot, buffers] : modified) {
        Workload& workload = queue.workloads[slot];
        // Describes the whole list, counted in floats because the stride is one float. The upload
        // keeps a raw pointer into the list, which must therefore not be resized before the submit
        // below.
        auto velocityUpload = [&](const std::vector<float>& list, uint32_t bufferSlot) {
            BufferUploader::Upload upload;
            upload.data = list.data();
            upload.startIndex = 0;
            upload.endIndex = list.size();
            upload.stride = sizeof(float);
            upload.bufferFlags = gpu::RenderBufferFlag::FORMATTED;
            upload.formats = {gpu::RenderFormat::R32_FLOAT};
            upload.bufferPair = &workload.drawBuffers[bufferSlot];
            uploads.push_back(upload);
        };
        if (buffers.velocities) {
            velocityUpload(workload.drawData.velocities, 1);
        }
        if (buffers.texcoordVelocities) {
            velocityUpload(workload.drawData.texcoordVelocities, 3);
        }
    }
    uploader->submit(worker, uploads);
    result.uploaded = true;
    return result;
}

} // namespace Lantern
