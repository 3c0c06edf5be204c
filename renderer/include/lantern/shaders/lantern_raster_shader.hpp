// A raster pipeline made for exactly one shader description: the
// combiner, other-mode and flag words are baked into the shader binaries
// as specialisation constants. Also the pipeline builder shared with the
// ubershader, the shader texts the debugger saves, the multisampling
// pattern and the parsed shaders that specialisation starts from.
#pragma once

#include "lantern/shaders/lantern_pipeline_creation.hpp"
#include "lantern/shaders/lantern_shader_description.hpp"

#include <gpu/render_interface.hpp>
#include <spvspec/shader.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Lantern {

// The six specialisation-constant raster shaders, parsed once so that
// specialising never parses a blob again.
struct OptimizerCacheSPIRV {
    spvspec::Shader vertex;
    spvspec::Shader vertexFlat;
    spvspec::Shader pixel;
    spvspec::Shader pixelMS;
    spvspec::Shader pixelFlat;
    spvspec::Shader pixelFlatMS;

    // False when a shader cannot be parsed; specialising it then fails.
    bool initialize();
};

struct RasterShaderText {
    std::string vertexShader;
    std::string pixelShader;
};

// The specialisation-constant ids of the raster shaders.
enum RasterSpecConstant : uint32_t {
    SpecOtherModeL = 0,
    SpecOtherModeH = 1,
    SpecColorCombinerL = 2,
    SpecColorCombinerH = 3,
    SpecFlagsValue = 4,
    SpecFastFilter = 5,
};

class RasterShader {
public:
    ShaderDescription description;
    gpu::RenderDevice* device = nullptr;
    // Null when the shaders could not be specialised.
    std::unique_ptr<gpu::RenderPipeline> pipeline;
    // The fast-filter mode baked into the pixel shader; 0 when none is.
    uint32_t bakedFastFilter = 0;

    // shaderCompiler is the run-time compiler of platforms without
    // specialisation constants; Vulkan and Metal do not use it.
    RasterShader(gpu::RenderDevice* device, const ShaderDescription& description,
                 const gpu::RenderPipelineLayout* pipelineLayout, gpu::RenderShaderFormat shaderFormat,
                 const gpu::RenderMultisampling& multisampling, const void* shaderCompiler,
                 const OptimizerCacheSPIRV* optimizerCache);

    // Whether the pipeline may draw while the live fast-filter mode is
    // liveMode: mode 2 counts as mode 1 except for rectangles, where it
    // counts as none.
    bool fastFilterAgrees(uint32_t liveMode) const;

    static RasterShaderText generateShaderText(const ShaderDescription& description, bool unused);
    static gpu::RenderMultisampling generateMultisamplingPattern(uint32_t sampleCount, bool sampleLocationsSupported);
    static std::unique_ptr<gpu::RenderPipeline> createPipeline(const PipelineCreation& creation);
};

// Whether a draw's blender reads the framebuffer colour, from its other
// mode's low word and cycle type.
bool blenderReadsFramebuffer(uint32_t otherModeL, uint32_t cycleType);

// The fast-filter mode new specialised shaders bake in: the live mode when
// "QUARN_FAST_FILTER_SPEC" is set to a non-zero number, else 0.
uint32_t fastFilterToBake();

} // namespace Lantern
