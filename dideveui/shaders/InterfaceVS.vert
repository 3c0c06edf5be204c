#version 450

// UI geometry in target pixels, moved by the draw's translation and mapped
// to clip space by the frame's projection times the UI's transform. Clip y
// points down in Vulkan, so it is negated to keep pixel (0, 0) at the top
// left of the target.

layout(push_constant) uniform gInput {
    mat4 transform;
    vec2 translation;
} gInputBlock;

layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 texcoord;

layout(location = 0) out vec4 outColor;
layout(location = 1) out vec2 outTexcoord;

void main() {
    vec4 clip = gInputBlock.transform * vec4(position + gInputBlock.translation, 0.0, 1.0);
    gl_Position = vec4(clip.x, -clip.y, clip.z, clip.w);
    outColor = color;
    outTexcoord = texcoord;
}
