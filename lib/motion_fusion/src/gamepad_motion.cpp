#include <motion_fusion/gamepad_motion.hpp>

#include <algorithm>
#include <cmath>

namespace motion_fusion {

namespace {

constexpr float degrees_to_radians = 0.017453292f;
// How quickly the gravity estimate follows the accelerometer: slow enough
// that shakes and swings barely disturb it, fast enough to settle in a second.
constexpr float accelerometer_trust_per_second = 2.0f;

bool normalise(std::array<float, 3>& v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length <= 1e-6f || !std::isfinite(length)) {
        return false;
    }
    for (float& c : v) {
        c /= length;
    }
    return true;
}

} // namespace

void GamepadMotion::process_motion(float gyro_x, float gyro_y, float gyro_z, float accel_x, float accel_y,
                                   float accel_z, float delta_seconds) {
    gyro = {gyro_x, gyro_y, gyro_z};
    // At rest the accelerometer reads the support force, pointing up.
    std::array<float, 3> measured_down{-accel_x, -accel_y, -accel_z};
    const bool measured = normalise(measured_down);
    if (!has_gravity) {
        if (measured) {
            down = measured_down;
            has_gravity = true;
        }
        return;
    }
    const float dt = std::clamp(delta_seconds, 0.0f, 1.0f);
    // The world stays put while the controller turns by w * dt, so gravity
    // turns the other way in the controller's frame: d' = d - (w x d) dt.
    const std::array<float, 3> w{gyro_x * degrees_to_radians, gyro_y * degrees_to_radians, gyro_z * degrees_to_radians};
    std::array<float, 3> turned{
        down[0] - (w[1] * down[2] - w[2] * down[1]) * dt,
        down[1] - (w[2] * down[0] - w[0] * down[2]) * dt,
        down[2] - (w[0] * down[1] - w[1] * down[0]) * dt,
    };
    if (measured) {
        const float trust = std::min(1.0f, accelerometer_trust_per_second * dt);
        for (int i = 0; i < 3; ++i) {
            turned[i] += (measured_down[i] - turned[i]) * trust;
        }
    }
    if (normalise(turned)) {
        down = turned;
    }
}

std::array<float, 2> GamepadMotion::player_space_gyro(float yaw_relax_factor) const {
    const float world_yaw = -(down[1] * gyro[1] + down[2] * gyro[2]);
    const float sign = world_yaw < 0.0f ? -1.0f : 1.0f;
    const float limit = std::sqrt(gyro[1] * gyro[1] + gyro[2] * gyro[2]);
    return {gyro[0], sign * std::min(std::fabs(world_yaw) * yaw_relax_factor, limit)};
}

} // namespace motion_fusion
