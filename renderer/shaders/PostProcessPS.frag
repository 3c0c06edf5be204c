#version 450
#extension GL_EXT_samplerless_texture_functions : require

// Exposure and tone mapping of an HDR picture: the picture is scaled so that
// the adapted average luminance lands on the middle grey, then compressed
// with the extended Reinhard curve that maps the white point to one.
layout(set = 0, binding = 0, std140) uniform RtParams {
    float middleGray;
    float whitePoint;
};
layout(set = 0, binding = 1) uniform texture2D gInput;
layout(set = 0, binding = 3) uniform texture2D gLumaAvg;
layout(set = 0, binding = 4) uniform sampler gSampler;

layout(location = 0) in vec2 inUV;
layout(location = 0) out vec4 outColor;

void main() {
    vec4 color = textureLod(sampler2D(gInput, gSampler), inUV, 0.0);
    float average = max(texelFetch(gLumaAvg, ivec2(0), 0).r, 1e-4);
    vec3 exposed = color.rgb * (middleGray / average);
    float white2 = max(whitePoint * whitePoint, 1e-4);
    vec3 mapped = exposed * (1.0 + exposed / white2) / (1.0 + exposed);
    outColor = vec4(mapped, color.a);
}
