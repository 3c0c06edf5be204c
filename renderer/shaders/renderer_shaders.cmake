# The renderer's built-in shaders, compiled into the target as blobs named
# by their stems. Several stems are variants of one source, chosen by
# defines.
include(${CMAKE_SOURCE_DIR}/tools/shaders/shaders.cmake)

function(lantern_add_shaders target)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/shaders)
  velmor_add_shaders(${target} SOURCES
    ${dir}/FullScreenVS.vert
    ${dir}/BicubicScalingCS.comp
    ${dir}/BoxFilterCS.comp
    ${dir}/ComposePS.frag
    ${dir}/DebugPS.frag
    ${dir}/FbChangesClearCS.comp
    ${dir}/FbChangesDrawColorPS.frag
    ${dir}/FbChangesDrawDepthPS.frag
    ${dir}/GaussianFilterRGB3x3CS.comp
    ${dir}/HistogramAverageCS.comp
    ${dir}/HistogramClearCS.comp
    ${dir}/HistogramSetCS.comp
    ${dir}/IdleCS.comp
    ${dir}/LuminanceHistogramCS.comp
    ${dir}/PostProcessPS.frag
    ${dir}/RSPModifyCS.comp
    ${dir}/RSPProcessCS.comp
    ${dir}/RSPSmoothNormalCS.comp
    ${dir}/RSPWorldCS.comp
    ${dir}/TextureCopyPS.frag
    ${dir}/TextureDecodeCS.comp
    ${dir}/VideoInterfacePSPixel.frag
    ${dir}/VideoInterfacePSRegular.frag)

  velmor_add_shader(${target} STEM FbReadAnyChangesCS SOURCE ${dir}/FbReadAny.comp DEFINES COMPARE=1)
  velmor_add_shader(${target} STEM FbReadAnyFullCS SOURCE ${dir}/FbReadAny.comp)
  velmor_add_shader(${target} STEM FbReinterpretCS SOURCE ${dir}/FbReinterpret.comp)
  velmor_add_shader(${target} STEM FbWriteColorCS SOURCE ${dir}/FbWrite.comp)
  velmor_add_shader(${target} STEM FbWriteDepthCS SOURCE ${dir}/FbWrite.comp DEFINES DEPTH=1)
  velmor_add_shader(${target} STEM FbWriteDepthCSMS SOURCE ${dir}/FbWrite.comp DEFINES DEPTH=1 MULTISAMPLING=1)
  velmor_add_shader(${target} STEM RSPVertexTestZCS SOURCE ${dir}/RSPVertexTestZ.comp)
  velmor_add_shader(${target} STEM RSPVertexTestZCSMS SOURCE ${dir}/RSPVertexTestZ.comp DEFINES MULTISAMPLING=1)
  velmor_add_shader(${target} STEM RtCopyDepthToColorPS SOURCE ${dir}/RtCopyDepthToColor.frag)
  velmor_add_shader(${target} STEM RtCopyColorToDepthPS SOURCE ${dir}/RtCopyColorToDepth.frag)
  foreach(samples 2 4 8)
    velmor_add_shader(${target} STEM RtCopyDepthToColor${samples}XPS SOURCE ${dir}/RtCopyDepthToColor.frag
                      DEFINES SAMPLES=${samples})
    velmor_add_shader(${target} STEM RtCopyColorToDepth${samples}XPS SOURCE ${dir}/RtCopyColorToDepth.frag
                      DEFINES SAMPLES=${samples})
    velmor_add_shader(${target} STEM TextureResolveSamples${samples}XPS SOURCE ${dir}/TextureResolve.frag
                      DEFINES SAMPLES=${samples})
  endforeach()

  velmor_add_shader(${target} STEM PostBlendDitherNoiseAddPS SOURCE ${dir}/PostBlendDitherNoise.frag DEFINES ADD=1)
  velmor_add_shader(${target} STEM PostBlendDitherNoiseSubPS SOURCE ${dir}/PostBlendDitherNoise.frag
                    DEFINES SUBTRACT=1)
  velmor_add_shader(${target} STEM PostBlendDitherNoiseSubNegativePS SOURCE ${dir}/PostBlendDitherNoise.frag)

  velmor_add_shader(${target} STEM RasterVSDynamic SOURCE ${dir}/RasterVS.vert DEFINES FLAT_OUTPUT=1)
  # The specialiser rewrites these six; it reads modules without debug
  # records.
  velmor_add_shader(${target} STEM RasterVSSpecConstant SOURCE ${dir}/RasterVS.vert DEFINES SPEC_CONSTANTS=1
                    STRIP_DEBUG)
  velmor_add_shader(${target} STEM RasterVSSpecConstantFlat SOURCE ${dir}/RasterVS.vert
                    DEFINES SPEC_CONSTANTS=1 FLAT_OUTPUT=1 STRIP_DEBUG)
  velmor_add_shader(${target} STEM RasterPSDynamic SOURCE ${dir}/RasterPS.frag DEFINES FLAT_INPUT=1)
  velmor_add_shader(${target} STEM RasterPSDynamicMS SOURCE ${dir}/RasterPS.frag DEFINES FLAT_INPUT=1 MULTISAMPLING=1)
  velmor_add_shader(${target} STEM RasterPSSpecConstant SOURCE ${dir}/RasterPS.frag DEFINES SPEC_CONSTANTS=1
                    STRIP_DEBUG)
  velmor_add_shader(${target} STEM RasterPSSpecConstantMS SOURCE ${dir}/RasterPS.frag
                    DEFINES SPEC_CONSTANTS=1 MULTISAMPLING=1 STRIP_DEBUG)
  velmor_add_shader(${target} STEM RasterPSSpecConstantFlat SOURCE ${dir}/RasterPS.frag
                    DEFINES SPEC_CONSTANTS=1 FLAT_INPUT=1 STRIP_DEBUG)
  velmor_add_shader(${target} STEM RasterPSSpecConstantFlatMS SOURCE ${dir}/RasterPS.frag
                    DEFINES SPEC_CONSTANTS=1 FLAT_INPUT=1 MULTISAMPLING=1 STRIP_DEBUG)
endfunction()
