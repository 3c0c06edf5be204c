#include "lantern/frames/lantern_draw_data.hpp"

#include <type_traits>

namespace Lantern {

void DrawData::reset() {
    forEachList(*this, [](auto& list) { list.clear(); });
    loadOperationsAtTileRebuild = 0;

    // Index 0 of every per-projection and per-transform list is a neutral
    // entry, so draws that never loaded a matrix still refer to valid data.
    const hlslpp::float4x4 identity = hlslpp::float4x4::identity();
    viewTransforms.push_back(identity);
    projTransforms.push_back(identity);
    viewProjTransforms.push_back(identity);
    worldTransforms.push_back(identity);
    rspViewports.push_back({{1, 1, 1}, {0, 0, 0}});
    viewportClipRatios.insert(viewportClipRatios.end(), {1, 1, -1, -1});
    viewportOrigins.push_back(0);
    transformGroups.push_back(TransformGroup{});
    worldTransformGroups.push_back(0);
    viewProjTransformGroups.push_back(0);
    worldTransformSegmentedAddresses.push_back(0);
    worldTransformPhysicalAddresses.push_back(0);
    worldTransformVertexStarts.push_back(0);
}

uint64_t DrawData::recordedBytes() const {
    uint64_t bytes = 0;
    forEachList(*this, [&bytes](const auto& list) {
        bytes += list.size() * sizeof(typename std::decay_t<decltype(list)>::value_type);
    });
    return bytes;
}

} // namespace Lantern
