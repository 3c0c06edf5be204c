// Sensor fusion of one controller: the gyro rates and the direction of
// gravity in the controller's frame, from which aiming turns the rates into
// player space (yaw about the world's up axis, pitch about the controller's).
#pragma once

#include <array>

namespace motion_fusion {

class GamepadMotion {
public:
    // Gyro in degrees per second, accelerometer in g, time step in seconds.
    void process_motion(float gyro_x, float gyro_y, float gyro_z, float accel_x, float accel_y, float accel_z,
                        float delta_seconds);
    std::array<float, 3> calibrated_gyro() const { return gyro; }
    // Unit vector toward the ground in the controller's frame.
    std::array<float, 3> gravity() const { return down; }
    // x: pitch rate; y: yaw rate about the world's up axis, allowed to exceed
    // the controller's own yaw-and-roll rate by at most the relax factor.
    std::array<float, 2> player_space_gyro(float yaw_relax_factor) const;

private:
    std::array<float, 3> gyro{};
    std::array<float, 3> down{0.0f, -1.0f, 0.0f};
    bool has_gravity = false;
};

} // namespace motion_fusion
