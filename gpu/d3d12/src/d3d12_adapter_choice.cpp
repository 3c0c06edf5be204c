/*
 * Remembers the video memory of the last accepted adapter but not whether its name matched, so the
 * caller must stop at ACCEPTED_AND_DONE or a larger adapter replaces the match.
 */
#include "gpu/d3d12/d3d12_adapter_choice.hpp"

namespace gpu {

D3D12AdapterVerdict D3D12AdapterChoice::offer(const D3D12AdapterCandidate& candidate) {
    const bool matches = candidate.name == preferredName;
    if (chosen && candidate.dedicatedVideoMemory <= chosenVideoMemory && !matches) {
        return D3D12AdapterVerdict::REJECTED;
    }
    chosen = true;
    chosenVideoMemory = candidate.dedicatedVideoMemory;
    return matches ? D3D12AdapterVerdict::ACCEPTED_AND_DONE : D3D12AdapterVerdict::ACCEPTED;
}

} // namespace gpu
