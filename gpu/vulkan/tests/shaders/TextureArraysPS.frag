#version 450
#extension GL_EXT_nonuniform_qualifier : require

layout(set = 0, binding = 0) uniform sampler pointSampler;
layout(set = 0, binding = 1) uniform texture2D textures2D[8192];
layout(set = 0, binding = 2) uniform texture1D texturesTMEM[8192];
layout(set = 0, binding = 3) uniform texture2D smallArray[4096];
layout(set = 0, binding = 4) uniform texture3D volumes[8192];

layout(location = 0) flat in uint textureIndex;
layout(location = 0) out vec4 outColor;

void main() {
    outColor = texture(sampler2D(textures2D[nonuniformEXT(textureIndex)], pointSampler), vec2(0.5));
    outColor += texture(sampler1D(texturesTMEM[nonuniformEXT(textureIndex)], pointSampler), 0.5);
    outColor += texture(sampler2D(smallArray[textureIndex], pointSampler), vec2(0.5));
    outColor += texture(sampler3D(volumes[textureIndex], pointSampler), vec3(0.5));
}
