// Start-up steps only the desktop build takes.
#pragma once

namespace quarn {

// QUARN_WAIT_PID: a relaunched program waits (at most 10 s) for the one
// that started it to end, then clears the variable.
void wait_for_predecessor();
// QUARN_RESOURCES defaults to the program's folder.
void set_resources_beside_program();
// A Vulkan driver shipped beside the program ("dozen", "lavapipe", or the
// names in QUARN_VULKAN_DRIVER) wins unless VK_DRIVER_FILES is set.
void choose_vulkan_driver_beside_program();
// A closed terminal or a reader that went away must not end the program in
// the middle of storing a ROM or a setting: writes to them fail quietly.
void ignore_broken_pipes();

} // namespace quarn
