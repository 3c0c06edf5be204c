/*
 * Computes in-between texture tiles and look-at vectors for a frame drawn between two game frames,
 * and sends them to the workloads' draw buffers. Both processors work the same way: process writes
 * an interpolated copy into the draw data and upload queues that copy, so process has to come
 * first. The frame's own lists are never changed, which lets the same frame be processed again at
 * another weight.
 */
#include "lantern/frames/lantern_draw_buffer_slots.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_frame_processors.hpp"

namespace Lantern {

// Scrolling textures move from where the tile starts at weight 0 to where
// it stands in this frame.
void TileProcessor::process(const ProcessParams& params) {
    for (uint32_t slot : params.curFrame->workloadIndices) {
        if (!interpolates(params, slot)) {
            continue;
        }
        DrawData& d = params.queue->workloads[slot].drawData;
        const GameFrameMap::WorkloadMap& map = params.curFrame->workloadMaps[slot];
        // Starting from a fresh copy means that tiles without a match, or past the end of the map,
        // keep this frame's values, and that repeated calls do not build on each other.
        d.interpRdpTiles = d.rdpTiles;
        for (size_t i = 0; i < d.interpRdpTiles.size() && i < map.tiles.size(); i++) {
            if (!map.tiles[i].matched) {
                continue;
            }
            interop::RDPTile& tile = d.interpRdpTiles[i];
            // The order matches the four values of interpolationStart. A start of 10 and a current
            // value of 20 at weight 0.25 give 10 + 10 * 0.25 = 12.5.
            float* coordinates[4] = {&tile.uls, &tile.ult, &tile.lrs, &tile.lrt};
            for (int c = 0; c < 4; c++) {
                const float start = map.tiles[i].interpolationStart[c];
                *coordinates[c] = start + (*coordinates[c] - start) * params.curWeight;
            }
        }
    }
}

void TileProcessor::upload(const ProcessParams& params) {
    for (uint32_t slot : params.curFrame->workloadIndices) {
        // The same test as in process: a workload it skipped has no fresh list, so its RDPTiles
        // buffer is left alone.
        if (!interpolates(params, slot)) {
            continue;
        }
        Workload& workload = params.queue->workloads[slot];
        const std::vector<interop::RDPTile>& tiles = workload.drawData.interpRdpTiles;
        addUpload(tiles.data(), tiles.size(), sizeof(interop::RDPTile),
                  &workload.drawBuffers[DrawBufferSlot::RDPTiles]);
    }
    submitUploads(params.worker);
}

// Look-at directions are moved back by the part of their change since the
// previous frame that lies after the moment drawn.
void LookAtProcessor::process(const ProcessParams& params) {
    for (uint32_t slot : params.curFrame->workloadIndices) {
        if (!interpolates(params, slot)) {
            continue;
        }
        DrawData& d = params.queue->workloads[slot].drawData;
        const GameFrameMap::WorkloadMap& map = params.curFrame->workloadMaps[slot];
        d.interpRspLookAts = d.rspLookAts;
        // At weight 0.75 a quarter of the change is taken back: a value of 0.8 with a delta of 0.2
        // becomes 0.75. At weight 1 the frame's own vectors come out unchanged.
        const float remaining = 1.0f - params.curWeight;
        for (size_t i = 0; i < d.interpRspLookAts.size() && i < map.lookAts.size(); i++) {
            if (map.lookAts[i].matched) {
                d.interpRspLookAts[i].x = d.interpRspLookAts[i].x - map.lookAts[i].deltaX * remaining;
                d.interpRspLookAts[i].y = d.interpRspLookAts[i].y - map.lookAts[i].deltaY * remaining;
            }
        }
    }
}

void LookAtProcessor::upload(const ProcessParams& params) {
    for (uint32_t slot : params.curFrame->workloadIndices) {
        if (!interpolates(params, slot)) {
            continue;
        }
        Workload& workload = params.queue->workloads[slot];
        const std::vector<interop::RSPLookAt>& lookAts = workload.drawData.interpRspLookAts;
        addUpload(lookAts.data(), lookAts.size(), sizeof(interop::RSPLookAt),
                  &workload.drawBuffers[DrawBufferSlot::RSPLookAts]);
    }
    // One submission covers the uploads queued for all workloads of the frame.
    submitUploads(params.worker);
}

} // namespace Lantern
