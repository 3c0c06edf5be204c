#version 450

// A dispatch that touches nothing, to keep a queue busy.
layout(local_size_x = 1, local_size_y = 1, local_size_z = 1) in;

void main() {
}
