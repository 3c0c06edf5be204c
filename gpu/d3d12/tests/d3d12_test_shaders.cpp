/*
 * Compiles HLSL text to bytecode for the tests and copies it into a vector, so no compiler blob
 * outlives the call.
 */
#include "d3d12_test_shaders.hpp"

#include <windows.h>

#include <d3dcompiler.h>

#include <gtest/gtest.h>

#include <cstring>

namespace d3d12_test {

std::vector<uint8_t> compileHlsl(const char* source, const char* entryPoint, const char* profile) {
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    const HRESULT result =
        D3DCompile(source, std::strlen(source), nullptr, nullptr, nullptr, entryPoint, profile, 0, 0, &code, &errors);
    std::vector<uint8_t> bytes;
    if (SUCCEEDED(result)) {
        const auto* begin = static_cast<const uint8_t*>(code->GetBufferPointer());
        bytes.assign(begin, begin + code->GetBufferSize());
    } else {
        // Records a failure without leaving the function, so the caller goes on with an empty
        // vector.
        ADD_FAILURE() << entryPoint << " does not compile: 0x" << std::hex << result << " "
                      << (errors != nullptr ? static_cast<const char*>(errors->GetBufferPointer()) : "");
    }
    if (code != nullptr) {
        code->Release();
    }
    // A successful compile can still return warnings here, so this blob is released on both paths.
    if (errors != nullptr) {
        errors->Release();
    }
    return bytes;
}

} // namespace d3d12_test
