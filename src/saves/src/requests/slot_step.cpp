#include <dideve/host_io.hpp>
#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/slots.hpp>
#include <saves/state_file.hpp>

#include <ctime>

namespace quarn::savestate {
namespace {

// "Save slot 2 (saved Mar 5, 3:07 PM)" or "Auto slot (empty)".
std::string slot_label(int32_t slot) {
    const std::string name = slot == auto_slot ? "Auto slot" : "Save slot " + std::to_string(slot);
    const std::filesystem::path path = state_file(slot);
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return name + " (empty)";
    const std::time_t written = file_time(path);
    std::tm local = dideve::host_io::local_time(written);
    char month[16];
    char minutes[16];
    std::strftime(month, sizeof(month), "%b", &local);
    std::strftime(minutes, sizeof(minutes), "%M %p", &local);
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return name + " (saved " + month + " " + std::to_string(local.tm_mday) + ", " + std::to_string(hour) + ":" +
           minutes + ")";
}

} // namespace
} // namespace quarn::savestate

using namespace quarn::savestate;

// Step 1 goes to the next slot and 255 to the one before; 4 is followed by 1.
extern "C" void quarn_savestate_slot_step(uint8_t step) {
    int32_t slot = current_slot;
    int32_t next;
    do {
        next = ((slot + step - 1) & 3) + 1;
    } while (!current_slot.compare_exchange_weak(slot, next));
    status(slot_label(next));
}
