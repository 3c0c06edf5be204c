#version 450
#extension GL_GOOGLE_include_directive : require

// The picture filtered by the pass's sampler, nearest or linear.

#include "lantern_video_interface.glsl"

void main() {
    writeVideoColor(picturePosition());
}
