// Controllers and the rumble pak as the game asks for them, answered from
// the application's input callbacks.
#pragma once

#include <divederirid/context.hpp>

#include <array>
#include <cstdint>

namespace divederirid::input {

struct ConnectedDeviceInfo {
    // 0 nothing connected, 1 a standard controller, others another device.
    uint32_t device;
    // Not 0 while a pak is inserted.
    uint32_t pak;
};

struct callbacks_t {
    void (*poll_input)();
    bool (*get_input)(int controller, uint16_t* buttons, float* x, float* y);
    void (*set_rumble)(int controller, bool on);
    ConnectedDeviceInfo (*get_connected_device_info)(int controller);
};

void set_callbacks(const callbacks_t& callbacks);

} // namespace divederirid::input

namespace divederirid {

inline constexpr int max_console_controllers = 4;

// Host forms of the console's controller records.
struct OSContStatus {
    uint16_t type;
    uint8_t status;
    uint8_t error;
};

struct OSContPad {
    uint16_t button;
    int8_t stick_x;
    int8_t stick_y;
    uint8_t error;
};

inline constexpr uint16_t standard_controller_type = 5;
inline constexpr uint8_t controller_no_response = 8;

struct StickPosition {
    int8_t x;
    int8_t y;
};

// A host stick position (each axis -1 to 1) in the console stick's
// octagonal range.
StickPosition convert_to_n64_range(float x, float y);

int32_t osContInit(uint8_t* rdram, uint32_t mq, uint8_t* bit_pattern,
                   std::array<OSContStatus, max_console_controllers>& status);
void osContGetQuery(uint8_t* rdram, std::array<OSContStatus, max_console_controllers>& status);
int32_t osContStartQuery(uint8_t* rdram, uint32_t mq);
int32_t osContStartReadData(uint8_t* rdram, uint32_t mq);
void osContGetReadData(std::array<OSContPad, max_console_controllers>& pads);
int32_t osContSetCh(uint8_t channels);
int max_controllers_in_use();

int32_t osMotorInit(uint8_t* rdram, uint32_t mq, uint32_t pak, int32_t channel);
int32_t osMotorStart(uint8_t* rdram, uint32_t pak);
int32_t osMotorStop(uint8_t* rdram, uint32_t pak);
int32_t __osMotorAccess(uint8_t* rdram, uint32_t pak, uint32_t flag);

} // namespace divederirid

extern "C" {
void osContInit_dideve(uint8_t* rdram, dideve_context* ctx);
void osContReset_dideve(uint8_t* rdram, dideve_context* ctx);
void osContStartQuery_dideve(uint8_t* rdram, dideve_context* ctx);
void osContGetQuery_dideve(uint8_t* rdram, dideve_context* ctx);
void osContStartReadData_dideve(uint8_t* rdram, dideve_context* ctx);
void osContGetReadData_dideve(uint8_t* rdram, dideve_context* ctx);
void osContSetCh_dideve(uint8_t* rdram, dideve_context* ctx);
void osMotorInit_dideve(uint8_t* rdram, dideve_context* ctx);
void osMotorStart_dideve(uint8_t* rdram, dideve_context* ctx);
void osMotorStop_dideve(uint8_t* rdram, dideve_context* ctx);
void __osMotorAccess_dideve(uint8_t* rdram, dideve_context* ctx);
void dideve_set_current_frame_poll_id(uint8_t* rdram, dideve_context* ctx);
void dideve_measure_latency(uint8_t* rdram, dideve_context* ctx);
}
