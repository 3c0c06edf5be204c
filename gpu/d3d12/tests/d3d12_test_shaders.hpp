#pragma once

#include <cstdint>
#include <vector>

namespace d3d12_test {

// HLSL compiled by the system's shader compiler for shader model 5.0, the
// bytecode every Direct3D 12 takes (Wine's too, which has no DXIL); the
// test stops when the text does not compile.
std::vector<uint8_t> compileHlsl(const char* source, const char* entryPoint, const char* profile);

} // namespace d3d12_test
