#pragma once

#include <cstdint>
#include <string>

// Which adapter a Direct3D 12 device is made on. Candidates come in the
// factory's order, each already able to make a device: the adapter named by
// the user wins as soon as it comes, otherwise the one with the most
// dedicated video memory (the first of equals).

namespace gpu {

struct D3D12AdapterCandidate {
    std::string name;
    uint64_t dedicatedVideoMemory = 0;
};

enum class D3D12AdapterVerdict { REJECTED, ACCEPTED, ACCEPTED_AND_DONE };

class D3D12AdapterChoice {
public:
    explicit D3D12AdapterChoice(std::string preferredName) : preferredName(std::move(preferredName)) {}

    // Accepting replaces the candidate chosen so far; ACCEPTED_AND_DONE ends
    // the enumeration.
    D3D12AdapterVerdict offer(const D3D12AdapterCandidate& candidate);
    bool hasChoice() const { return chosen; }

private:
    std::string preferredName;
    bool chosen = false;
    uint64_t chosenVideoMemory = 0;
};

} // namespace gpu
