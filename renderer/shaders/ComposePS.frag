#version 450

// Composes the lighting passes: the diffuse colour lit by direct and
// indirect light, with reflection and refraction added and the transparent
// layer over it.
layout(set = 0, binding = 0) uniform sampler gSampler;
layout(set = 0, binding = 2) uniform texture2D gDiffuse;
layout(set = 0, binding = 3) uniform texture2D gDirectLight;
layout(set = 0, binding = 4) uniform texture2D gIndirectLight;
layout(set = 0, binding = 5) uniform texture2D gReflection;
layout(set = 0, binding = 6) uniform texture2D gRefraction;
layout(set = 0, binding = 7) uniform texture2D gTransparent;

layout(location = 0) in vec2 inUV;
layout(location = 0) out vec4 outColor;

vec4 read(texture2D image) {
    return textureLod(sampler2D(image, gSampler), inUV, 0.0);
}

void main() {
    vec4 diffuse = read(gDiffuse);
    vec3 light = read(gDirectLight).rgb + read(gIndirectLight).rgb;
    vec3 color = diffuse.rgb * light + read(gReflection).rgb + read(gRefraction).rgb;
    vec4 transparent = read(gTransparent);
    outColor = vec4(mix(color, transparent.rgb, transparent.a), diffuse.a);
}
