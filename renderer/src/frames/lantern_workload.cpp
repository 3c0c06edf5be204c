/*
 * Prepares one frame's workload for recording: begin() empties what the previous frame left and
 * stamps the frame number, then addFramebufferPair() opens the colour and depth targets that draws
 * go to. fbPairCount, not the length of fbPairs, says how many pairs are in use, so the vector
 * keeps its storage from frame to frame.
 */
#include "lantern/frames/lantern_workload.hpp"

#include <algorithm>

namespace Lantern {

void Workload::reset() {
    submissionFrame = 0;
    viOriginalRate = 0;
    workloadId = 0;
    fbPairCount = 0;
    fbPairSubmitted = 0;
    drawCallCount = 0;
    gameCallCount = 0;
    depthTestIndexCount = 0;
    commandWarnings.clear();
    pointLights.clear();
    outputIndexCount = 0;
    ditherNoiseStrength = 1.0f;
    fbChangePool.reset();
    fbStorage.reset();
    transformIdMap.clear();
    idlessTransforms.clear();
    if (fbPairs.capacity() == 0) {
        fbPairs.reserve(2);
    }
    if (fbPairs.empty()) {
        fbPairs.resize(1);
    }
    fbPairs[0].reset();
    drawData.reset();
    // uploadDrawData() returns at once while this is set, so a frame whose flag stayed true would
    // never reach the GPU.
    drawDataUploaded = false;
    outputBuffers.resetUsed(OutputBuffers::ScreenPos, OutputBuffers::WorldVel);
}

uint64_t Workload::recordedBytes() const {
    return drawData.recordedBytes() + uint64_t(gameCallCount) * sizeof(GameCall) +
           uint64_t(fbPairCount) * sizeof(FramebufferPair) + commandWarnings.size() * sizeof(CommandWarning);
}

void Workload::updateOutputBuffers(RenderWorker* worker) {
    outputBuffers.update(worker->device, drawData.worldIndices.size(), outputIndexCount);
}

void Workload::begin(uint64_t frame) {
    reset();
    submissionFrame = frame;
}

bool Workload::addFramebufferPair(uint32_t colorAddress, uint8_t colorFmt, uint8_t colorSiz, uint16_t colorWidth,
                                  uint32_t depthAddress) {
    bool added = false;
    // An empty last pair is reused: with two pairs and nothing in the second, the count stays 2
    // and the call returns false.
    if (fbPairCount == 0 || !fbPairs[fbPairCount - 1].isEmpty()) {
        fbPairCount++;
        adjustVector(fbPairs, fbPairCount);
        added = true;
    }
    // A reused pair is open again even when it was closed empty, so its
    // draws are recorded when it closes.
    fbPairSubmitted = std::min(fbPairSubmitted, fbPairCount - 1);
    // Taken after adjustVector(), because growing the vector can move its elements.
    FramebufferPair& pair = fbPairs[fbPairCount - 1];
    pair.reset();
    pair.colorImage.address = colorAddress;
    pair.colorImage.fmt = colorFmt;
    pair.colorImage.siz = colorSiz;
    pair.colorImage.width = colorWidth;
    pair.depthImage.address = depthAddress;
    return added;
}

} // namespace Lantern
