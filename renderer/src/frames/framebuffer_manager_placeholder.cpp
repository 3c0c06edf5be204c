// Stands in for the framebuffer manager until framebuffer tracking lands: it
// tracks no framebuffer, so no texture load ever reads one and no TMEM
// region or tile copy is recorded.
#include "lantern/frames/lantern_framebuffer_manager.hpp"

namespace Lantern {

Framebuffer* FramebufferManager::findMostRecentContaining(uint32_t, uint32_t) { return nullptr; }

void FramebufferManager::discardRegionsTMEM(uint32_t, uint32_t, uint32_t) {}

void FramebufferManager::insertRegionsTMEM(uint32_t, uint32_t, uint32_t, uint32_t, bool, bool,
                                           std::vector<RegionIterator>*) {}

bool FramebufferManager::makeFramebufferTile(Framebuffer*, uint32_t, uint32_t, uint32_t, uint32_t, FramebufferTile&,
                                             bool) {
    return false;
}

uint64_t FramebufferManager::getUsedTimestamp() const { return 0; }

uint64_t FramebufferManager::findTileCopyId(uint32_t, uint32_t) { return 0; }

FramebufferOperation FramebufferManager::makeTileCopyTMEM(uint64_t id, const FramebufferTile& tile) {
    return {FramebufferOperation::Type::CreateTileCopy, id, tile};
}

FramebufferManager::TileCopyCheck FramebufferManager::checkRegionsTMEM(uint32_t, uint32_t, uint32_t, uint8_t, uint8_t,
                                                                      uint32_t, bool, uint8_t) {
    return {};
}

} // namespace Lantern
