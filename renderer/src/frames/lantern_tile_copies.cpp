// The render side of tile copies: a framebuffer rectangle copied out of its
// render target into a texture at the target's scale, and such a copy read
// again in another pixel size or format.
#include "lantern/frames/lantern_framebuffer_manager.hpp"
#include "lantern/frames/lantern_pending_write.hpp"

#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_render_target_manager.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_texture_desc.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

namespace {

// Runs framebuffer operations in two phases. The setup methods size textures and targets and leave
// flags in the TileCopy entry; the record methods, called later for the same operation, act on
// those flags and append copy regions, compute dispatches and discards to lists for the caller. A
// created copy can then be the source of a reinterpretation, which writes into a second entry of
// tileCopies. The ignore flag carries a failed setup over to the record phase, which then does
// nothing.
constexpr uint32_t MaxDimension = 16384;

// Rounds to the nearest pixel, halves away from zero: 1.5 times 5 is 7.5 and gives 8. Sizes pass a
// low of 1 so that no texture gets a zero side; positions pass 0.
uint32_t scaledClamped(float scale, uint32_t value, uint32_t low) {
    const long rounded = std::lround(scale * float(value));
    return uint32_t(std::clamp<long>(rounded, low, MaxDimension));
}

// Rounds up to a multiple of 32: 33 becomes 64, 32 stays 32.
uint32_t alignTo32(uint32_t value) { return (value + 31) & ~31u; }

// Resizes a target to the framebuffer's scaled size; true when it was made
// again and so holds nothing of the framebuffer yet.
bool fitTarget(RenderWorker* worker, RenderTarget* target, const Framebuffer& f, hlslpp::float2 scale,
               std::set<RenderTarget*>& resizedTargets) {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t misalignX = 0;
    RenderTarget::computeScaledSize(f.width, f.height, scale, width, height, misalignX);
    // An unchanged target keeps its contents and its scale, and is not added to resizedTargets.
    if (!target->resize(worker, width, height)) {
        return false;
    }
    target->resolutionScale = scale;
    resizedTargets.insert(target);
    return true;
}

// Loads a new target with the framebuffer's RAM as it was when the pair
// was recorded.
void loadTarget(RenderWorker* worker, RenderTarget* target, Framebuffer& f, const FramebufferStorage& storage,
                FramebufferChangePool& pool, Framebuffer::Type type, uint32_t pairIndex, const ShaderLibrary* library) {
    // The clear comes first because the stored change may be missing; the target then holds
    // cleared values rather than undefined ones.
    if (type == Framebuffer::Type::Depth) {
        target->clearDepthTarget(worker);
    } else {
        target->clearColorTarget(worker);
    }
    const FramebufferChange* change =
        f.readChangeFromStorage(worker, storage, pool, type, f.lastWriteFmt, pairIndex, 0, f.height, library);
    if (change != nullptr) {
        target->copyFromChanges(worker, *change, f.width, f.height, 0, library);
    }
}

} // namespace

// Reuses the texture as long as it is large enough in both directions, so it may be larger than
// the copy; usedWidth and usedHeight tell the valid part.
void FramebufferManager::fitTileCopyTexture(RenderWorker* worker, TileCopy& copy, uint32_t width, uint32_t height,
                                            bool usesHDR) {
    if (copy.textureWidth < width || copy.textureHeight < height) {
        // The framebuffer refers to the texture and goes first. Callers that draw into the copy
        // must make a new one when they find it null.
        copy.framebuffer.reset();
        copy.texture.reset();
    }
    if (copy.texture == nullptr) {
        // The new size follows this request alone: a 320x64 texture asked for 64x240 is replaced
        // by one of 64x256.
        copy.textureWidth = alignTo32(width);
        copy.textureHeight = alignTo32(height);
        copy.texture = worker->device->createTexture(
            texture2DDesc(copy.textureWidth, copy.textureHeight, RenderTarget::colorBufferFormat(usesHDR),
                          gpu::RenderTextureFlag::RENDER_TARGET | gpu::RenderTextureFlag::STORAGE |
                              gpu::RenderTextureFlag::UNORDERED_ACCESS));
        copy.texture->setName("Tile Copy");
        // New contents are undefined, so the next record phase puts the texture on the discard
        // list once and clears the flag.
        copy.discard = true;
    }
}

// Prepares the copy and the render targets it reads from, without recording the copy itself. Must
// run before createTileCopyRecord for the same operation, which relies on the load flags set here.
void FramebufferManager::createTileCopySetup(RenderWorker* worker, const FramebufferOperation& op,
                                             hlslpp::float2 resolutionScale, RenderTargetManager& targets,
                                             std::set<RenderTarget*>& resizedTargets) {
    TileCopy& copy = tileCopies[op.id];
    Framebuffer* f = find(op.address);
    if (f == nullptr) {
        // The entry stays in the map, marked, so the record phase skips it.
        copy.ignore = true;
        return;
    }
    const FramebufferTile& tile = op.tile;
    const float scaleX = resolutionScale.x;
    const float scaleY = resolutionScale.y;
    // With scale 2, a tile from 10 to 42 gives width 64 and left 20. Edge and size are rounded
    // separately.
    const uint32_t width = scaledClamped(scaleX, tile.right - tile.left, 1);
    const uint32_t height = scaledClamped(scaleY, tile.bottom - tile.top, 1);
    copy.id = op.id;
    copy.address = op.address;
    copy.usedWidth = width;
    copy.usedHeight = height;
    copy.left = scaledClamped(scaleX, tile.left, 0);
    copy.top = scaledClamped(scaleY, tile.top, 0);
    copy.applyScaleX = true;
    // No shift and a full mask leave texel coordinates unchanged; reinterpretTileSetup puts its
    // own values into its destination.
    copy.texelShift[0] = copy.texelShift[1] = 0;
    copy.texelMask[0] = copy.texelMask[1] = 0xFFFFFFFFu;
    copy.origin[0] = copy.left;
    copy.origin[1] = copy.top;
    copy.ditherPattern = tile.ditherPattern;
    // Entries are reused by id, so flags from an earlier use are cleared before the new ones are
    // worked out.
    copy.loadColor = copy.loadDepth = copy.ignore = false;
    fitTileCopyTexture(worker, copy, width, height, targets.getUsesHDR());
    if (copy.framebuffer == nullptr) {
        const gpu::RenderTexture* attachment = copy.texture.get();
        gpu::RenderFramebufferDesc desc;
        desc.colorAttachments = &attachment;
        desc.colorAttachmentsCount = 1;
        copy.framebuffer = worker->device->createFramebuffer(desc);
    }

    const RenderTargetKey colorKey(f->addressStart, f->width, f->siz, Framebuffer::Type::Color);
    // True when the target was made again and lost its contents; createTileCopyRecord then loads
    // it from the stored framebuffer data.
    copy.loadColor = fitTarget(worker, targets.get(colorKey, false), *f, resolutionScale, resizedTargets);
    if (f->usedAsDepth) {
        const RenderTargetKey depthKey(f->addressStart, f->width, f->siz, Framebuffer::Type::Depth);
        copy.loadDepth = fitTarget(worker, targets.get(depthKey, false), *f, resolutionScale, resizedTargets);
    }
}

// Brings the colour target up to date, resolves it and appends the rectangle to copies. The load,
// the depth copy and the resolve must keep this order, since each works on what the one before
// left in the target.
void FramebufferManager::createTileCopyRecord(RenderWorker* worker, const FramebufferOperation& op,
                                              const FramebufferStorage& storage, RenderTargetManager& targets,
                                              hlslpp::float2, uint32_t pairIndex, CommandListCopies& copies,
                                              CommandListDiscards& discards, const ShaderLibrary* library) {
    TileCopy& copy = tileCopies[op.id];
    Framebuffer* f = find(op.address);
    if (copy.ignore || f == nullptr) {
        return;
    }
    RenderTarget* color =
        targets.get(RenderTargetKey(f->addressStart, f->width, f->siz, Framebuffer::Type::Color), false);
    if (copy.loadColor) {
        loadTarget(worker, color, *f, storage, changePool, Framebuffer::Type::Color, pairIndex, library);
    }
    if (f->lastWriteType == Framebuffer::Type::Depth) {
        // The depth output becomes the colour the tile reads.
        RenderTarget* depth =
            targets.get(RenderTargetKey(f->addressStart, f->width, f->siz, Framebuffer::Type::Depth), false);
        // The depth target has to hold its data before it is copied into the colour target.
        if (copy.loadDepth) {
            loadTarget(worker, depth, *f, storage, changePool, Framebuffer::Type::Depth, pairIndex, library);
        }
        copyPendingWrite(worker, PendingWrite{depth, f->lastWriteRect}, *color, library);
        // The write has just been carried over, so it is dropped instead of staying pending.
        f->discardLastWrite();
    }
    color->resolveTarget(worker, library);
    // Collected in a container by target, while the regions below hold one entry for each copy.
    copies.targets.insert(color);
    // Done before the rectangle is checked, so a new texture is discarded even when no region
    // follows.
    if (copy.discard) {
        discards.textures.push_back(copy.texture.get());
        copy.discard = false;
    }
    // Made on first use and kept with the target, so further copies from it share one set.
    if (color->tileCopyDescriptorSet == nullptr) {
        color->tileCopyDescriptorSet = std::make_unique<TextureCopyDescriptorSet>(worker->device);
        color->tileCopyDescriptorSet->get()->setTexture(
            color->tileCopyDescriptorSet->gInput, color->getResolvedTexture(), gpu::RenderTextureLayout::SHADER_READ,
            color->getResolvedTextureView());
    }
    // Clips the rectangle to the target: with width 640, left 600 and a used width of 80, right
    // becomes 640 and 40 pixels are copied.
    const uint32_t right = std::min(color->width, copy.left + copy.usedWidth);
    const uint32_t bottom = std::min(color->height, copy.top + copy.usedHeight);
    // A rectangle wholly outside the target has nothing to copy, and an
    // empty viewport is no valid draw.
    if (right <= copy.left || bottom <= copy.top) {
        return;
    }
    CommandListCopyRegion region;
    region.source = color->getResolvedTexture();
    region.destination = copy.texture.get();
    region.framebuffer = copy.framebuffer.get();
    region.set = color->tileCopyDescriptorSet->get();
    region.rect[0] = float(copy.left);
    region.rect[1] = float(copy.top);
    region.rect[2] = float(right - copy.left);
    region.rect[3] = float(bottom - copy.top);
    copies.regions.push_back(region);
}

// Works out the destination's size and constants from the source copy, which must have been set up
// before. Nothing is recorded here.
void FramebufferManager::reinterpretTileSetup(RenderWorker* worker, const FramebufferOperation& op, hlslpp::float2,
                                              bool usesHDR) {
    const FramebufferOperation::Reinterpretation& r = op.reinterpret;
    TileCopy& source = tileCopies[r.sourceId];
    if (source.texture == nullptr) {
        // Without a source texture the record phase has nothing to read and returns on this flag.
        source.ignore = true;
        return;
    }
    uint32_t width = source.usedWidth;
    float texelScale = 1.0f;
    // The row keeps its amount of data while texels change size, and each step in siz doubles
    // them. From siz 1 to 2, a width of 64 becomes 32 with texelScale 2; from 2 to 0 it becomes
    // 256 with texelScale 0.25.
    if (r.destinationSiz > r.sourceSiz) {
        const uint32_t d = r.destinationSiz - r.sourceSiz;
        width >>= d;
        texelScale = float(1u << d);
    } else if (r.destinationSiz < r.sourceSiz) {
        const uint32_t d = r.sourceSiz - r.destinationSiz;
        width <<= d;
        texelScale = 1.0f / float(1u << d);
    }
    // Shifting right can reach zero, for example 1 >> 1, and a texture needs at least one texel.
    width = std::clamp<uint32_t>(width, 1, MaxDimension);
    const uint32_t height = std::clamp<uint32_t>(source.usedHeight, 1, MaxDimension);
    // The source's fields are read before the destination entry may move
    // the map's nodes; std::map keeps them where they are.
    TileCopy& destination = tileCopies[r.destinationId];
    destination.id = r.destinationId;
    destination.applyScaleX = r.applyScaleX;
    destination.texelShift[0] = r.texelShift[0];
    destination.texelShift[1] = r.texelShift[1];
    destination.texelMask[0] = r.texelMask[0];
    destination.texelMask[1] = r.texelMask[1];
    destination.usedWidth = width;
    destination.usedHeight = height;
    destination.texelScale = texelScale;
    // Origin and dither pattern pass on unchanged, so a reinterpretation of a reinterpretation
    // still refers to the first rectangle.
    destination.origin[0] = source.origin[0];
    destination.origin[1] = source.origin[1];
    destination.ditherPattern = source.ditherPattern;
    // Lifts a mark left by an earlier attempt, now that the source has a texture.
    source.ignore = false;
    fitTileCopyTexture(worker, destination, width, height, usesHDR);
}

// Fills the constants and a descriptor set for one compute dispatch and appends it to
// reinterpretations. It uses the sizes that reinterpretTileSetup left in the destination.
void FramebufferManager::reinterpretTileRecord(RenderWorker* worker, const FramebufferOperation& op,
                                               TextureCache* textureCache, hlslpp::float2, uint64_t textureCacheFrame,
                                               bool usesHDR, CommandListReinterpretations& reinterpretations,
                                               CommandListDiscards& discards) {
    const FramebufferOperation::Reinterpretation& r = op.reinterpret;
    TileCopy& source = tileCopies[r.sourceId];
    if (source.ignore) {
        return;
    }
    TileCopy& destination = tileCopies[r.destinationId];
    ReinterpretConstants constants;
    constants.width = destination.usedWidth;
    constants.height = destination.usedHeight;
    constants.texelScale = destination.texelScale;
    constants.sourceSiz = r.sourceSiz;
    constants.sourceFmt = r.sourceFmt;
    constants.destinationSiz = r.destinationSiz;
    constants.destinationFmt = r.destinationFmt;
    // tlutLast is an index, so 255 means 256 entries; a zero hash means no palette and a count of
    // 0.
    constants.tlutCount = r.tlutHash != 0 ? r.tlutLast + 1 : 0;
    constants.ditherPattern = destination.ditherPattern;
    // Changes with the destination and with writeTimestamp; the 32-bit sum may wrap around.
    constants.uniqueValue = uint32_t(r.destinationId) + uint32_t(writeTimestamp);
    constants.originX = destination.origin[0];
    constants.originY = destination.origin[1];
    constants.usesHDR = usesHDR ? 1 : 0;
    if (destination.discard) {
        discards.textures.push_back(destination.texture.get());
        destination.discard = false;
    }

    // Sets are kept and handed out in order through reinterpretSetsUsed, so each dispatch gets a
    // set of its own and a later round can reuse the old ones.
    if (reinterpretSets.size() <= reinterpretSetsUsed) {
        reinterpretSets.resize(reinterpretSetsUsed + 1);
    }
    // Made on first use. Its barrier goes into worker->commandList, so that list must be open at
    // this point.
    if (emptyTLUTTexture == nullptr) {
        gpu::RenderTextureDesc desc = texture2DDesc(4, 1, gpu::RenderFormat::R8_UINT, gpu::RenderTextureFlag::NONE);
        desc.dimension = gpu::RenderTextureDimension::TEXTURE_1D;
        emptyTLUTTexture = worker->device->createTexture(desc);
        emptyTLUTTexture->setName("Empty TLUT");
        const gpu::RenderTextureBarrier barrier = {emptyTLUTTexture.get(), gpu::RenderTextureLayout::SHADER_READ};
        worker->commandList->barriers(gpu::RenderBarrierStage::COMPUTE, nullptr, 0, &barrier, 1);
    }
    std::unique_ptr<ReinterpretDescriptorSet>& set = reinterpretSets[reinterpretSetsUsed++];
    if (set == nullptr) {
        // A new set never goes without a palette, even when the cache has
        // none for the first request.
        set = std::make_unique<ReinterpretDescriptorSet>(worker->device);
        set->get()->setTexture(set->gInputTLUT, emptyTLUTTexture.get(), gpu::RenderTextureLayout::SHADER_READ);
    }
    set->get()->setTexture(set->gInputColor, source.texture.get(), gpu::RenderTextureLayout::SHADER_READ);
    set->get()->setTexture(set->gOutput, destination.texture.get(), gpu::RenderTextureLayout::GENERAL);
    // A reused set may still hold the palette of an earlier dispatch, so the empty one is put back
    // explicitly.
    if (r.tlutHash == 0) {
        set->get()->setTexture(set->gInputTLUT, emptyTLUTTexture.get(), gpu::RenderTextureLayout::SHADER_READ);
    } else if (textureCache != nullptr) {
        uint32_t index = 0;
        hlslpp::float2 scale;
        hlslpp::float3 dimensions;
        bool replaced = false;
        bool hasMipmaps = false;
        bool third = false;
        Texture* held = nullptr;
        // A palette the cache does not hold leaves the slot as it was.
        if (textureCache->useTextureHeld(r.tlutHash, textureCacheFrame, index, scale, dimensions, replaced, hasMipmaps,
                                         third, held) &&
            held != nullptr && held->tmem != nullptr) {
            set->get()->setTexture(set->gInputTLUT, held->tmem.get(), gpu::RenderTextureLayout::SHADER_READ);
        }
    }
    // The dispatch keeps plain pointers: both textures and the set must live until the list has
    // been recorded and run.
    reinterpretations.dispatches.push_back({source.texture.get(), destination.texture.get(), constants, set->get()});
}

} // namespace Lantern
