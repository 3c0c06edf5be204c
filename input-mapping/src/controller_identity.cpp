/*
 * Turns an open SDL controller into a ControllerGUID and keeps the list that ties known identities
 * to input profiles. The list is a vector whose indices serve as handles, and a map leads from an
 * identity's hash to its index. Entries are added or updated one at a time but removed only by the
 * full reset, so an index stays valid until then. Functions that take an index expect one obtained
 * here and do not check it.
 */
#include <dideveinput/profiles.hpp>

#include "state_reset.hpp"

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <SDL2/SDL_gamecontroller.h>

#include <unordered_map>

namespace dideveinput::profiles {

namespace {

struct Controller {
    ControllerGUID guid;
    int profile_index = -1;
};

std::vector<Controller> controllers;
// Stores indices, not pointers, because the vector may move its elements when it grows.
std::unordered_map<uint64_t, size_t> controller_hash_index_map;

// Writes the lowest byte first whatever the machine's byte order, so 0x1234 becomes 34 12 00 00.
// The cast to unsigned keeps the shifts well defined for negative values.
void put_le32(uint8_t* out, int value) {
    const auto v = static_cast<uint32_t>(value);
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}

} // namespace

// The serial stays out of the hash: SDL does not report it for every
// connection of the same controller.
uint64_t hash_controller_guid(const ControllerGUID& guid) {
    // Four fields of four bytes fill the buffer exactly. The hash is not saved with the controls;
    // from_json computes it again, so it has to agree only within one run.
    uint8_t bytes[16];
    put_le32(bytes, guid.vendor);
    put_le32(bytes + 4, guid.product);
    put_le32(bytes + 8, guid.version);
    put_le32(bytes + 12, guid.crc16);
    return XXH3_64bits(bytes, sizeof(bytes));
}

ControllerGUID get_guid_from_sdl_controller(SDL_GameController* controller) {
    ControllerGUID guid;
    SDL_Joystick* joystick = controller == nullptr ? nullptr : SDL_GameControllerGetJoystick(controller);
    if (joystick == nullptr) {
        return guid;
    }
    const char* serial = SDL_JoystickGetSerial(joystick);
    // SDL returns null when it knows no serial, and a std::string must not be built from null.
    guid.serial = serial == nullptr ? "" : serial;
    Uint16 vendor = 0;
    Uint16 product = 0;
    Uint16 version = 0;
    Uint16 crc16 = 0;
    SDL_GetJoystickGUIDInfo(SDL_JoystickGetGUID(joystick), &vendor, &product, &version, &crc16);
    guid.vendor = vendor;
    guid.product = product;
    guid.version = version;
    guid.crc16 = crc16;
    // Comes after the four numbers are set, since they are what gets hashed.
    guid.hash = hash_controller_guid(guid);
    return guid;
}

std::string get_string_from_controller_guid(const ControllerGUID& guid) {
    // Unlike the hash, this text includes the serial, so two units of one model get different keys
    // but share one entry in the controller list.
    return "SERIAL_" + guid.serial + "_VID_" + std::to_string(guid.vendor) + "_PID_" + std::to_string(guid.product) +
           "_VERSION_" + std::to_string(guid.version) + "_CRC16_" + std::to_string(guid.crc16);
}

int add_controller(const ControllerGUID& guid, int profile) {
    const auto found = controller_hash_index_map.find(guid.hash);
    if (found != controller_hash_index_map.end()) {
        // A known hash keeps its index and its stored guid; just the profile changes.
        controllers[found->second].profile_index = profile;
        return static_cast<int>(found->second);
    }
    controllers.push_back({guid, profile});
    controller_hash_index_map[guid.hash] = controllers.size() - 1;
    return static_cast<int>(controllers.size() - 1);
}

int get_controller_by_guid(const ControllerGUID& guid) {
    const auto found = controller_hash_index_map.find(guid.hash);
    return found == controller_hash_index_map.end() ? -1 : static_cast<int>(found->second);
}

// The reference points into the vector and may dangle after add_controller appends an entry.
const ControllerGUID& get_controller_guid(int controller) { return controllers[static_cast<size_t>(controller)].guid; }

int get_controller_profile_index(int controller) { return controllers[static_cast<size_t>(controller)].profile_index; }

int get_controller_count() { return static_cast<int>(controllers.size()); }

int get_controller_profile_index_from_sdl_controller(SDL_GameController* controller) {
    if (controller == nullptr) {
        return -1;
    }
    const ControllerGUID guid = get_guid_from_sdl_controller(controller);
    if (guid.hash == 0) {
        return -1;
    }
    const int entry = get_controller_by_guid(guid);
    return entry < 0 ? -1 : controllers[static_cast<size_t>(entry)].profile_index;
}

} // namespace dideveinput::profiles

void dideveinput::reset_controller_identity_state() {
    // Both containers go together, or the map would lead to indices past the end of the vector.
    profiles::controllers.clear();
    profiles::controller_hash_index_map.clear();
}
