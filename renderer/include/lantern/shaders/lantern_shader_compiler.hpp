// The run-time HLSL compiler of the Direct3D 12 build: the raster shader
// cache compiles the entry texts of specialised raster shaders with it and
// links them against the embedded DXIL libraries. It talks to the DirectX
// shader compiler that gpu::loadCompilerLibraries loaded.
#pragma once

#include <gpu/render_enums.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace gpu {
struct IDxcBlob;
struct IDxcCompiler;
struct IDxcUtils;
} // namespace gpu

namespace Lantern {

class ShaderCompiler {
public:
    // Without the compiler's objects (the reason is on standard error)
    // every compilation leaves its blob empty.
    ShaderCompiler();
    ~ShaderCompiler();
    ShaderCompiler(const ShaderCompiler&) = delete;
    ShaderCompiler& operator=(const ShaderCompiler&) = delete;

    // Compiles the text for the entry and profile into a program of the
    // format, stored in `shaderBlob` for the caller to release; nothing for
    // formats the compiler cannot write or a source it cannot take. Throws
    // std::runtime_error with the compiler's messages when the text does
    // not compile.
    void compile(const std::string& shaderCode, const std::wstring& entryName, const std::wstring& profile,
                 gpu::RenderShaderFormat shaderFormat, gpu::IDxcBlob** shaderBlob);
    // Links DXIL libraries, each registered under its name, into a program
    // of the entry and profile; throws as compile does.
    void link(const std::wstring& entryName, const std::wstring& profile, gpu::IDxcBlob* const* libraryBlobs,
              const wchar_t* const* libraryNames, uint32_t libraryCount, gpu::IDxcBlob** shaderBlob);

    gpu::IDxcCompiler* dxcCompiler = nullptr;
    gpu::IDxcUtils* dxcUtils = nullptr;

private:
    // The raster shader threads share one compiler, which is not made for
    // calls from several threads at once.
    std::mutex compileMutex;
};

// The compiler's arguments for an output format and target profile; none
// for a format it cannot write.
std::optional<std::vector<const wchar_t*>> compilerArguments(gpu::RenderShaderFormat shaderFormat,
                                                             const std::wstring& profile);

} // namespace Lantern
