#version 450
#extension GL_EXT_samplerless_texture_functions : require
#extension GL_GOOGLE_include_directive : require

// A depth target read as a colour image, as the console sees a depth buffer
// loaded as 16-bit colour: the compressed depth bits as RGBA 5551.
//
// Variant: SAMPLES (2, 4 or 8: the source is multisampled and copied
// sample by sample).

#include "lantern_color.glsl"

#ifdef SAMPLES
layout(set = 0, binding = 1) uniform texture2DMS gInput;
#else
layout(set = 0, binding = 1) uniform texture2D gInput;
#endif

layout(location = 0) out vec4 outColor;

void main() {
#ifdef SAMPLES
    float depth = texelFetch(gInput, ivec2(gl_FragCoord.xy), gl_SampleID).r;
#else
    float depth = texelFetch(gInput, ivec2(gl_FragCoord.xy), 0).r;
#endif
    outColor = rgba16ToColor(floatToDepth16(depth));
}
