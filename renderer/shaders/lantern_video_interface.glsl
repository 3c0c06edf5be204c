// The video-interface pass: the shown framebuffer scaled into the viewport
// with the video interface's gamma.

#ifndef LANTERN_VIDEO_INTERFACE_GLSL
#define LANTERN_VIDEO_INTERFACE_GLSL

layout(set = 0, binding = 1) uniform texture2D gInput;
layout(set = 0, binding = 2) uniform sampler gSampler;

layout(push_constant) uniform VideoInterfaceCB {
    vec2 videoResolution;
    vec2 textureResolution;
    float gamma;
    // The viewport the picture fills, in the target's pixels.
    vec2 viewportOrigin;
    vec2 viewportSize;
};

layout(location = 0) out vec4 outColor;

// Where this pixel's centre lies in the picture, in the picture's pixels,
// taken from the centre itself: every pixel of a column lies at the same
// place across, and every pixel of a row at the same place down, also
// where that place is a texel's edge, so that an edge between two texels
// runs straight.
vec2 picturePosition() {
    return (gl_FragCoord.xy - viewportOrigin) / viewportSize * videoResolution;
}

void writeVideoColor(vec2 texelPosition) {
    vec3 color = textureLod(sampler2D(gInput, gSampler), texelPosition / textureResolution, 0.0).rgb;
    outColor = vec4(pow(max(color, vec3(0.0)), vec3(1.0 / gamma)), 1.0);
}

#endif
