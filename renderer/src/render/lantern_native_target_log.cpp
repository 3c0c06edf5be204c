/*
 * Prints diagnostics of write-backs to stderr, fed by one call of logNativeWrite for each. A short
 * line appears once for each combination of format and pixel size, tracked in an atomic bit mask.
 * A detailed line is added for the first few writes of a target if an environment variable is set,
 * tracked in a map under a mutex.
 */
#include "lantern_native_target_log.hpp"

#include "lantern/render/lantern_render_target.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace Lantern {

namespace {

constexpr int MaxLoggedWritesPerTarget = 3;

std::atomic<uint32_t> firstWriteMask{0};
std::mutex writeLogMutex;

bool writeLogEnabled() {
    // Read once, at the first write-back; setting the variable later has no effect.
    static const bool enabled = std::getenv("QUARN_FB_WRITE_LOG") != nullptr;
    return enabled;
}

void logTargetWrite(const NativeWriteLogEntry& entry) {
    // Keyed by address, so a new target placed where an old one was goes on with the old count.
    // The lock below guards the map.
    static std::unordered_map<const RenderTarget*, int> writeCounts;
    std::lock_guard lock(writeLogMutex);
    int& count = writeCounts[entry.target];
    if (count >= MaxLoggedWritesPerTarget) {
        return;
    }
    count++;
    const RenderTarget* target = entry.target;
    std::fprintf(stderr,
                 "[fbwrite] target %p #%d: %ux%u fmt %u siz %u, resolved texture %p view %p (texture %p view %p), "
                 "set1 %p, read buffer %p %u bytes (history %u), write set %p, dispatch %ux%u rows %u-%u\n",
                 static_cast<const void*>(target), count, target->width, target->height, unsigned(entry.fmt),
                 unsigned(entry.siz), static_cast<const void*>(target->getResolvedTexture()),
                 static_cast<const void*>(target->getResolvedTextureView()),
                 static_cast<const void*>(target->texture.get()), static_cast<const void*>(target->textureView.get()),
                 static_cast<const void*>(target->writeDescriptorSet.get()), static_cast<const void*>(entry.readBuffer),
                 entry.readBufferSize, entry.readBufferHistory, static_cast<const void*>(entry.writeSet), entry.groupsX,
                 entry.groupsY, entry.rowStart, entry.rowEnd);
    std::fflush(stderr);
}

} // namespace

void logNativeWrite(const NativeWriteLogEntry& entry) {
    if (writeLogEnabled()) {
        logTargetWrite(entry);
    }
    // Three bits of format and two of size give a bit from 0 to 31, which fits the mask: format 5
    // with size 2 is bit 5 * 4 + 2 = 22.
    const uint32_t bit = 1u << (((entry.fmt & 7u) << 2) | (entry.siz & 3u));
    // The old mask comes back from the same atomic step that sets the bit, so of several threads
    // just one prints.
    if ((firstWriteMask.fetch_or(bit) & bit) == 0) {
        std::fprintf(stderr,
                     "[lantern] first frame write: fmt %u siz %u, %ux%u, msaa %u, shader %p pipeline %p, "
                     "dispatch %ux%u\n",
                     unsigned(entry.fmt), unsigned(entry.siz), entry.width, entry.rows,
                     entry.target->multisampling.sampleCount, static_cast<const void*>(entry.pass),
                     static_cast<const void*>(entry.pass->pipeline.get()), entry.groupsX, entry.groupsY);
    }
}

} // namespace Lantern
