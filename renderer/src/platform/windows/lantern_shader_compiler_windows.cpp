/*
 * Turns shader source into DXIL or SPIR-V blobs with the DirectX compiler, and links compiled
 * libraries into one shader. The constructor creates two compiler objects that compile() uses
 * under a mutex, while link() works with a linker local to the call. Both methods set the output
 * to null first. Set-up failures are printed and leave it null, whereas errors in the shader
 * itself leave checkResult() as std::runtime_error, so callers have to handle both outcomes.
 */
#include "lantern/shaders/lantern_shader_compiler.hpp"

#include <gpu/d3d12/d3d12_shader_compiler_interfaces.hpp>

#include <wrl/client.h>

#include <cstdio>
#include <stdexcept>

namespace Lantern {

namespace {

using Microsoft::WRL::ComPtr;

// Code page 0: the compiler reads the text as it comes.
constexpr UINT32 sourceCodePage = 0;

// A failed compilation or link raises the compiler's messages.
void checkResult(gpu::IDxcOperationResult* result) {
    // Two results count here: whether the status could be fetched, and the status itself. Starting
    // from E_FAIL keeps an unwritten status from passing as success.
    HRESULT status = E_FAIL;
    if (FAILED(result->GetStatus(&status)) || FAILED(status)) {
        ComPtr<gpu::IDxcBlobEncoding> errors;
        if (FAILED(result->GetErrorBuffer(errors.GetAddressOf())) || errors == nullptr) {
            throw std::runtime_error("Failed to get shader compiler error");
        }
        // The buffer's size bounds the first copy, and c_str() then cuts it at the first zero. A
        // four-byte buffer holding "bad" and its terminator thus gives a three-character message
        // without a zero inside the exception's text.
        const std::string messages(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize());
        throw std::runtime_error("Shader compilation error: " + std::string(messages.c_str()));
    }
}

} // namespace

// A failed creation is printed rather than thrown. The pointer is set to null because compile()
// and the destructor test it before use.
ShaderCompiler::ShaderCompiler() {
    HRESULT result = gpu::createCompilerInstance(gpu::CLSID_DxcCompiler, IID_PPV_ARGS(&dxcCompiler));
    if (FAILED(result)) {
        std::fprintf(stderr, "DxcCreateInstance(DxcCompiler) failed with error code 0x%lX.\n",
                     static_cast<unsigned long>(result));
        dxcCompiler = nullptr;
        return;
    }
    result = gpu::createCompilerInstance(gpu::CLSID_DxcUtils, IID_PPV_ARGS(&dxcUtils));
    if (FAILED(result)) {
        std::fprintf(stderr, "DxcCreateInstance(DxcUtils) failed with error code 0x%lX.\n",
                     static_cast<unsigned long>(result));
        dxcUtils = nullptr;
    }
}

// The two objects are held as raw COM pointers, so their references are given back here by hand.
ShaderCompiler::~ShaderCompiler() {
    if (dxcUtils != nullptr) {
        dxcUtils->Release();
    }
    if (dxcCompiler != nullptr) {
        dxcCompiler->Release();
    }
}

// The returned pointers refer to string literals, which outlive the vector, so the list can be
// handed back by value. An unknown format gives nullopt, on which compile() returns with a null
// blob. The profile is searched as text: for SPIR-V "vs_6_0" adds the y inversion, "lib_6_3" adds
// the two ray-tracing options, and "ps_6_0" adds neither.
std::optional<std::vector<const wchar_t*>> compilerArguments(gpu::RenderShaderFormat shaderFormat,
                                                             const std::wstring& profile) {
    std::vector<const wchar_t*> arguments = {L"-Qstrip_debug"};
    switch (shaderFormat) {
    case gpu::RenderShaderFormat::DXIL:
        arguments.push_back(L"-Qstrip_reflect");
        return arguments;
    case gpu::RenderShaderFormat::SPIRV:
        arguments.push_back(L"-spirv");
        // Lays out buffers by the DirectX rules, so that the same data offsets serve both formats.
        arguments.push_back(L"-fvk-use-dx-layout");
        // Vulkan's clip space points y down; ray-tracing libraries need the
        // environment and extension that have ray tracing.
        if (profile.find(L"vs") != std::wstring::npos) {
            arguments.push_back(L"-fvk-invert-y");
        } else if (profile.find(L"lib") != std::wstring::npos) {
            arguments.push_back(L"-fspv-target-env=vulkan1.1spirv1.4");
            arguments.push_back(L"-fspv-extension=SPV_KHR_ray_tracing");
        }
        return arguments;
    default:
        return std::nullopt;
    }
}

void ShaderCompiler::compile(const std::string& shaderCode, const std::wstring& entryName, const std::wstring& profile,
                             gpu::RenderShaderFormat shaderFormat, gpu::IDxcBlob** shaderBlob) {
    *shaderBlob = nullptr;
    if (dxcCompiler == nullptr || dxcUtils == nullptr) {
        return;
    }
    // The compiler objects are shared by all callers of this instance, so compilations run one at
    // a time. The lock is also released when checkResult() throws.
    const std::lock_guard<std::mutex> lock(compileMutex);
    ComPtr<gpu::IDxcBlobEncoding> source;
    // Pinned means the blob points into shaderCode without copying it, so the string must stay
    // unchanged until the compilation ends.
    const HRESULT pinned = dxcUtils->CreateBlobFromPinned(shaderCode.data(), static_cast<UINT32>(shaderCode.size()),
                                                          sourceCodePage, source.GetAddressOf());
    if (FAILED(pinned)) {
        std::fprintf(stderr, "CreateBlobFromPinned failed with error code 0x%lX.\n",
                     static_cast<unsigned long>(pinned));
        return;
    }
    std::optional<std::vector<const wchar_t*>> arguments = compilerArguments(shaderFormat, profile);
    if (!arguments) {
        return;
    }

    ComPtr<gpu::IDxcOperationResult> result;
    const HRESULT compiled =
        dxcCompiler->Compile(source.Get(), L"", entryName.c_str(), profile.c_str(), arguments->data(),
                             static_cast<UINT32>(arguments->size()), nullptr, 0, nullptr, result.GetAddressOf());
    if (FAILED(compiled) || result == nullptr) {
        std::fprintf(stderr, "Compile failed with error code 0x%lX.\n", static_cast<unsigned long>(compiled));
        return;
    }
    // Has to come before GetResult(): it throws on a shader error, and the caller's blob is then
    // still null. On success the caller receives a reference that it must release.
    checkResult(result.Get());
    result->GetResult(shaderBlob);
}

void ShaderCompiler::link(const std::wstring& entryName, const std::wstring& profile,
                          gpu::IDxcBlob* const* libraryBlobs, const wchar_t* const* libraryNames, uint32_t libraryCount,
                          gpu::IDxcBlob** shaderBlob) {
    *shaderBlob = nullptr;
    // A linker of its own for every link: threads never share one.
    ComPtr<gpu::IDxcLinker> linker;
    HRESULT result = gpu::createCompilerInstance(gpu::CLSID_DxcLinker, IID_PPV_ARGS(linker.GetAddressOf()));
    if (FAILED(result)) {
        std::fprintf(stderr, "DxcCreateInstance(DxcLinker) failed with error code 0x%lX.\n",
                     static_cast<unsigned long>(result));
        return;
    }
    // Both arrays need libraryCount entries, with libraryNames[i] naming libraryBlobs[i]. Link()
    // then finds the libraries by these same names.
    for (uint32_t i = 0; i < libraryCount; i++) {
        result = linker->RegisterLibrary(libraryNames[i], libraryBlobs[i]);
        if (FAILED(result)) {
            std::fprintf(stderr, "RegisterLibrary failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
            return;
        }
    }

    ComPtr<gpu::IDxcOperationResult> linked;
    result =
        linker->Link(entryName.c_str(), profile.c_str(), libraryNames, libraryCount, nullptr, 0, linked.GetAddressOf());
    if (FAILED(result) || linked == nullptr) {
        std::fprintf(stderr, "Link failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        return;
    }
    checkResult(linked.Get());
    linked->GetResult(shaderBlob);
}

} // namespace Lantern
