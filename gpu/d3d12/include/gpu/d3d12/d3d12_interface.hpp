#pragma once

#include "gpu/render_interface.hpp"

#include <memory>

namespace gpu {

// Loads the DirectX shader compiler's libraries from the program's own
// folder; false (with the reason on standard error) when one is missing.
bool loadCompilerLibraries();

// The Direct3D 12 interface, or none when DXGI cannot be reached.
std::unique_ptr<RenderInterface> CreateD3D12Interface();

} // namespace gpu
