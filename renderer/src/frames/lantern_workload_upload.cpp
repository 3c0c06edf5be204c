// Hands a workload's draw data to the GPU: each list goes to its draw-buffer
// slot with the views the vertex passes and the raster shaders read it
// through.
#include "lantern/frames/lantern_workload.hpp"

namespace Lantern {

namespace {

// Stores a pointer to the list's elements, not a copy, so the list must not grow or be destroyed
// before the uploads are submitted. The stride comes from the element type, so a changed struct is
// followed here by itself. Left out, formats stays empty and the buffer gets no typed views.
template <typename T>
void addUpload(std::vector<BufferUploader::Upload>& uploads, const std::vector<T>& list, BufferPair& target,
               gpu::RenderBufferFlags flags, std::vector<gpu::RenderFormat> formats = {}) {
    BufferUploader::Upload upload;
    upload.data = list.data();
    upload.endIndex = list.size();
    upload.stride = sizeof(T);
    upload.bufferFlags = flags;
    upload.formats = std::move(formats);
    upload.bufferPair = &target;
    uploads.push_back(std::move(upload));
}

} // namespace

void Workload::uploadDrawData(RenderWorker* worker, BufferUploader* uploader) {
    // Makes repeated calls within a frame harmless; reset() clears the flag for the next one. Draw
    // data added after the first upload is therefore not sent by calling this again.
    if (drawDataUploaded) {
        return;
    }
    using gpu::RenderBufferFlag::FORMATTED;
    using gpu::RenderBufferFlag::INDEX;
    using gpu::RenderBufferFlag::STORAGE;
    using gpu::RenderBufferFlag::VERTEX;
    using Format = gpu::RenderFormat;
    const DrawData& d = drawData;
    DrawBuffers& b = drawBuffers;
    // Keeps its capacity between calls on the same thread, which saves an allocation per frame.
    // The clear below is needed because the entries of the last call are still in it, with
    // pointers into that workload's lists.
    thread_local std::vector<BufferUploader::Upload> uploads;
    uploads.clear();
    addUpload(uploads, d.positions, b[DrawBufferSlot::Positions], FORMATTED | STORAGE, {Format::R32_FLOAT});
    addUpload(uploads, d.velocities, b[DrawBufferSlot::Velocities], FORMATTED | STORAGE, {Format::R32_FLOAT});
    addUpload(uploads, d.texcoords, b[DrawBufferSlot::Texcoords], FORMATTED | STORAGE, {Format::R32_FLOAT});
    addUpload(uploads, d.texcoordVelocities, b[DrawBufferSlot::TexcoordVelocities], FORMATTED | STORAGE,
              {Format::R32_FLOAT});
    // Colours and normals share these bytes: an unsigned and a signed view.
    addUpload(uploads, d.normColors, b[DrawBufferSlot::NormColors], FORMATTED | STORAGE,
              {Format::R8_UINT, Format::R8_SINT});
    // These lists share one 16-bit format. The braces need every pair to have the same type, so a
    // list with another element type does not compile here and needs its own call, as lightCounts
    // has with its 8-bit format.
    for (auto [list, slot] : {std::pair{&d.viewProjIndices, DrawBufferSlot::ViewProjIndices},
                              std::pair{&d.worldIndices, DrawBufferSlot::WorldIndices},
                              std::pair{&d.fogIndices, DrawBufferSlot::FogIndices},
                              std::pair{&d.lightIndices, DrawBufferSlot::LightIndices},
                              std::pair{&d.lookAtIndices, DrawBufferSlot::LookAtIndices}}) {
        addUpload(uploads, *list, b[slot], FORMATTED | STORAGE, {Format::R16_UINT});
    }
    addUpload(uploads, d.lightCounts, b[DrawBufferSlot::LightCounts], FORMATTED | STORAGE, {Format::R8_UINT});
    // The raster stage reads this list as an index buffer and shaders can read it as storage, so
    // it carries both flags.
    addUpload(uploads, d.faceIndices, b[DrawBufferSlot::FaceIndices], INDEX | STORAGE);
    addUpload(uploads, d.modifyPositions, b[DrawBufferSlot::ModifyPositions], FORMATTED | STORAGE, {Format::R32_UINT});
    // From here to the world transforms the elements are structures or matrices read as plain
    // storage, so no typed view is named.
    addUpload(uploads, d.rdpParams, b[DrawBufferSlot::RDPParams], STORAGE);
    addUpload(uploads, d.renderParams, b[DrawBufferSlot::RenderParams], STORAGE);
    addUpload(uploads, d.rdpTiles, b[DrawBufferSlot::RDPTiles], STORAGE);
    addUpload(uploads, d.rspViewports, b[DrawBufferSlot::RSPViewports], STORAGE);
    addUpload(uploads, d.rspFogs, b[DrawBufferSlot::RSPFogs], STORAGE);
    addUpload(uploads, d.rspLights, b[DrawBufferSlot::RSPLights], STORAGE);
    addUpload(uploads, d.rspLookAts, b[DrawBufferSlot::RSPLookAts], STORAGE);
    addUpload(uploads, d.viewProjTransforms, b[DrawBufferSlot::ViewProjTransforms], STORAGE);
    addUpload(uploads, d.worldTransforms, b[DrawBufferSlot::WorldTransforms], STORAGE);
    // The last three lists are bound as vertex buffers only; shaders have no storage access to
    // them.
    addUpload(uploads, d.triPosFloats, b[DrawBufferSlot::TriPositions], VERTEX);
    addUpload(uploads, d.triTcFloats, b[DrawBufferSlot::TriTexcoords], VERTEX);
    addUpload(uploads, d.triColorFloats, b[DrawBufferSlot::TriColors], VERTEX);
    uploader->submit(worker, uploads);
    // Sizes the outputs from the world index list and outputIndexCount, so both must be final by
    // now.
    updateOutputBuffers(worker);
    drawDataUploaded = true;
}

// Sends the tiles from start up to the end of the list: with start 100 and 120 tiles, those
// numbered 100 to 119. It does not look at drawDataUploaded, so tiles appended later can follow in
// further calls.
void Workload::uploadGPUTiles(RenderWorker* worker, BufferUploader* uploader,
                              const std::vector<interop::GPUTile>& tiles, uint64_t start) {
    BufferUploader::Upload upload;
    upload.data = tiles.data();
    upload.startIndex = start;
    // An end position in the whole list, not a count of the tiles to send.
    upload.endIndex = tiles.size();
    upload.stride = sizeof(interop::GPUTile);
    upload.bufferFlags = gpu::RenderBufferFlag::STORAGE;
    upload.bufferPair = &drawBuffers[DrawBufferSlot::GPUTiles];
    uploader->submit(worker, {upload});
}

} // namespace Lantern
