/*
 * Answers the game's controller and rumble calls from callbacks supplied by the host. The
 * functions ending in _dideve take arguments from the register context, copy status and pad
 * records between console memory and host structs, and call the plain functions, which ask the
 * callbacks. max_controllers starts at 0, so until osContInit or osContSetCh raises it, the query
 * and read loops visit no controller. Starting a query or a read ends in the serial message the
 * game waits for; the results are fetched later by the matching get function.
 */
#include <divederirid/events.hpp>
#include <divederirid/input.hpp>

namespace divederirid {

namespace {

// Any member may be null, and each use checks for that. Nothing locks the struct, so set it before
// threads start calling in.
input::callbacks_t input_callbacks{};
// The number of controllers the game reads; console threads only.
int max_controllers = 0;

// Console records: status 4 bytes per controller, pad 6 bytes.
void read_console_status(uint8_t* rdram, uint32_t address, std::array<OSContStatus, max_console_controllers>& status) {
    using namespace dideve::memory;
    for (uint32_t i = 0; i < max_console_controllers; ++i) {
        const uint32_t entry = address + 4 * i;
        // The type is stored high byte first: bytes 0x12, 0x34 give 0x1234. Controller 2 has its
        // record at address + 8.
        status[i] = {static_cast<uint16_t>((byte(rdram, entry) << 8) | byte(rdram, entry + 1)), byte(rdram, entry + 2),
                     byte(rdram, entry + 3)};
    }
}

void write_console_status(uint8_t* rdram, uint32_t address,
                          const std::array<OSContStatus, max_console_controllers>& status) {
    using namespace dideve::memory;
    for (uint32_t i = 0; i < max_console_controllers; ++i) {
        const uint32_t entry = address + 4 * i;
        byte(rdram, entry) = static_cast<uint8_t>(status[i].type >> 8);
        byte(rdram, entry + 1) = static_cast<uint8_t>(status[i].type);
        byte(rdram, entry + 2) = status[i].status;
        byte(rdram, entry + 3) = status[i].error;
    }
}

// Fills the status of every controller the game reads; returns the bit
// pattern of those that answer.
uint8_t query_controllers(std::array<OSContStatus, max_console_controllers>& status) {
    // Bit i stands for controller i: if 0 and 2 answer, the pattern is 1 | 4 = 5.
    uint8_t pattern = 0;
    for (int i = 0; i < max_controllers; ++i) {
        // Without the callback the device is 0, so the controller counts as absent.
        const input::ConnectedDeviceInfo info = input_callbacks.get_connected_device_info != nullptr
                                                    ? input_callbacks.get_connected_device_info(i)
                                                    : input::ConnectedDeviceInfo{0, 0};
        if (info.device == 0) {
            // Only the error changes. Type and status keep what the caller passed in, which is why
            // the shims load the records from console memory before a query and store them
            // afterwards.
            status[i].error = controller_no_response;
            continue;
        }
        // A device other than 0 or 1 still counts as answering, but reports type 0.
        status[i] = {static_cast<uint16_t>(info.device == 1 ? standard_controller_type : 0),
                     static_cast<uint8_t>(info.pak != 0 ? 1 : 0), 0};
        pattern = static_cast<uint8_t>(pattern | (1u << i));
    }
    return pattern;
}

// The channel number is kept in the game's own pak structure, 8 bytes in. osMotorInit writes it
// there and set_rumble_of_pak reads it back, so both have to use this offset.
uint32_t pak_channel_address(uint32_t pak) { return pak + 0x08; }

// Needs an earlier osMotorInit on the same pak; otherwise the channel is whatever that word
// happens to hold. The result is 0 even when no rumble callback is set.
int32_t set_rumble_of_pak(uint8_t* rdram, uint32_t pak, bool on) {
    if (input_callbacks.set_rumble != nullptr) {
        input_callbacks.set_rumble(static_cast<int>(dideve::memory::word(rdram, pak_channel_address(pak))), on);
    }
    return 0;
}

} // namespace

void input::set_callbacks(const callbacks_t& callbacks) { input_callbacks = callbacks; }

int32_t osContInit(uint8_t*, uint32_t, uint8_t* bit_pattern,
                   std::array<OSContStatus, max_console_controllers>& status) {
    // Has to precede the query, which loops up to this count. It also undoes a smaller count set
    // earlier through osContSetCh.
    max_controllers = max_console_controllers;
    *bit_pattern = query_controllers(status);
    return 0;
}

// The same scan as at init, with the bit pattern dropped; slots from max_controllers on stay as
// passed in.
void osContGetQuery(uint8_t*, std::array<OSContStatus, max_console_controllers>& status) { query_controllers(status); }

// The completion arrives on the queue the game registered for the serial
// event, not on the one passed here.
int32_t osContStartQuery(uint8_t*, uint32_t) {
    // No device is asked here. The message only ends the game's wait, and osContGetQuery does the
    // asking.
    send_si_message();
    return 0;
}

int32_t osContStartReadData(uint8_t*, uint32_t) {
    // Polling comes before the message: a game thread woken by it may read the pads at once and
    // should find this poll's input.
    if (input_callbacks.poll_input != nullptr) {
        input_callbacks.poll_input();
    }
    send_si_message();
    return 0;
}

void osContGetReadData(std::array<OSContPad, max_console_controllers>& pads) {
    for (int i = 0; i < max_controllers; ++i) {
        // Cleared first, so a pad that fails to answer carries neutral input beside its error.
        // Pads from max_controllers on are not touched.
        pads[i].button = 0;
        pads[i].stick_x = 0;
        pads[i].stick_y = 0;
        uint16_t buttons = 0;
        float x = 0.0f;
        float y = 0.0f;
        if (input_callbacks.get_input == nullptr || !input_callbacks.get_input(i, &buttons, &x, &y)) {
            pads[i].error = controller_no_response;
            continue;
        }
        // Only the stick is converted; the button bits pass through as the callback gave them.
        const StickPosition stick = convert_to_n64_range(x, y);
        pads[i] = {buttons, stick.x, stick.y, 0};
    }
}

int32_t osContSetCh(uint8_t channels) {
    // The cap keeps the loops inside the status and pad arrays, which hold max_console_controllers
    // entries. A count of 0 is accepted and turns off the scans.
    max_controllers = channels < max_console_controllers ? channels : max_console_controllers;
    return 0;
}

int max_controllers_in_use() { return max_controllers; }

int32_t osMotorInit(uint8_t* rdram, uint32_t, uint32_t pak, int32_t channel) {
    dideve::memory::word(rdram, pak_channel_address(pak)) = static_cast<uint32_t>(channel);
    return 0;
}

int32_t osMotorStart(uint8_t* rdram, uint32_t pak) { return set_rumble_of_pak(rdram, pak, true); }
int32_t osMotorStop(uint8_t* rdram, uint32_t pak) { return set_rumble_of_pak(rdram, pak, false); }
// One entry point for both directions: any nonzero flag starts the rumble, 0 stops it.
int32_t __osMotorAccess(uint8_t* rdram, uint32_t pak, uint32_t flag) {
    return set_rumble_of_pak(rdram, pak, flag != 0);
}

} // namespace divederirid

namespace {
// Registers are 64 bits wide, console addresses 32: 0xFFFFFFFF80001000 becomes 0x80001000.
uint32_t arg(uint64_t reg) { return static_cast<uint32_t>(reg); }
// A 32-bit result sits sign-extended in its register, so -1 has to fill all 64 bits for the game's
// comparisons to work.
void set_result(dideve_context* ctx, int32_t value) { ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(value)); }
} // namespace

extern "C" void osContInit_dideve(uint8_t* rdram, dideve_context* ctx) {
    std::array<divederirid::OSContStatus, divederirid::max_console_controllers> status;
    // r4 holds the queue, r5 the address for the bit pattern and r6 the status records. All
    // records are written back below, so slots the query skips must first hold their present
    // contents.
    divederirid::read_console_status(rdram, arg(ctx->r6), status);
    uint8_t pattern = 0;
    const int32_t result = divederirid::osContInit(rdram, arg(ctx->r4), &pattern, status);
    dideve::memory::byte(rdram, arg(ctx->r5)) = pattern;
    divederirid::write_console_status(rdram, arg(ctx->r6), status);
    set_result(ctx, result);
}

// There is no device state to reset, so the call just reports success.
extern "C" void osContReset_dideve(uint8_t*, dideve_context* ctx) { set_result(ctx, 0); }

extern "C" void osContStartQuery_dideve(uint8_t* rdram, dideve_context* ctx) {
    divederirid::osContStartQuery(rdram, arg(ctx->r4));
    set_result(ctx, 0);
}

extern "C" void osContGetQuery_dideve(uint8_t* rdram, dideve_context* ctx) {
    std::array<divederirid::OSContStatus, divederirid::max_console_controllers> status;
    divederirid::read_console_status(rdram, arg(ctx->r4), status);
    divederirid::osContGetQuery(rdram, status);
    divederirid::write_console_status(rdram, arg(ctx->r4), status);
}

extern "C" void osContStartReadData_dideve(uint8_t* rdram, dideve_context* ctx) {
    divederirid::osContStartReadData(rdram, arg(ctx->r4));
    set_result(ctx, 0);
}

// A pad that did not answer is not written: the game keeps what it last read.
extern "C" void osContGetReadData_dideve(uint8_t* rdram, dideve_context* ctx) {
    using namespace dideve::memory;
    // Zeroed, since osContGetReadData fills only the first max_controllers entries.
    std::array<divederirid::OSContPad, divederirid::max_console_controllers> pads{};
    divederirid::osContGetReadData(pads);
    for (int i = 0; i < divederirid::max_controllers_in_use(); ++i) {
        if (pads[i].error != 0) {
            continue;
        }
        // Pad records are 6 bytes apart, so pad 2 starts at offset 12. Bytes 0 to 4 are written;
        // byte 5 is left alone.
        const uint32_t entry = arg(ctx->r4) + 6 * static_cast<uint32_t>(i);
        byte(rdram, entry) = static_cast<uint8_t>(pads[i].button >> 8);
        byte(rdram, entry + 1) = static_cast<uint8_t>(pads[i].button);
        // The cast keeps the two's complement bits: a stick value of -80 is stored as 0xB0.
        byte(rdram, entry + 2) = static_cast<uint8_t>(pads[i].stick_x);
        byte(rdram, entry + 3) = static_cast<uint8_t>(pads[i].stick_y);
        byte(rdram, entry + 4) = 0;
    }
}

extern "C" void osContSetCh_dideve(uint8_t*, dideve_context* ctx) {
    set_result(ctx, divederirid::osContSetCh(static_cast<uint8_t>(ctx->r4)));
}

extern "C" void osMotorInit_dideve(uint8_t* rdram, dideve_context* ctx) {
    // The queue in r4 is passed on but not used; r5 is the pak and r6 its channel.
    set_result(ctx, divederirid::osMotorInit(rdram, arg(ctx->r4), arg(ctx->r5), static_cast<int32_t>(ctx->r6)));
}

extern "C" void osMotorStart_dideve(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, divederirid::osMotorStart(rdram, arg(ctx->r4)));
}

extern "C" void osMotorStop_dideve(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, divederirid::osMotorStop(rdram, arg(ctx->r4)));
}

extern "C" void __osMotorAccess_dideve(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, divederirid::__osMotorAccess(rdram, arg(ctx->r4), arg(ctx->r5)));
}

extern "C" void dideve_set_current_frame_poll_id(uint8_t*, dideve_context*) {}

extern "C" void dideve_measure_latency(uint8_t*, dideve_context*) { divederirid::measure_input_latency(); }
