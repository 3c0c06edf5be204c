/*
 * Reads and writes the state file, and joins it with the code from the secret store. Loading
 * starts from a default State and overwrites what the file holds in the right type, so a missing
 * or damaged file gives the defaults. The code is looked for in the file first and then in the
 * store, and sync stays off when neither has one.
 */
#include <sync/cloud_codes.hpp>
#include <sync/cloud_state.hpp>

#include "json_text.hpp"

#include <cstdio>

namespace fs = std::filesystem;

namespace quarn::savesync::cloud {
namespace {

// A member of the wrong type (the file is outside input: an older version,
// or edited by hand) reads as its default, key by key.
template <typename Check, typename Value>
void read_member(const Json& object, const char* key, Check check, Value& value) {
    const Json& found = member(object, key);
    if ((found.*check)())
        value = found.get<Value>();
}

void read_slot(const Json& object, SlotState& slot) {
    if (!object.is_object())
        return;
    // The unsigned check makes a negative revision read as the default instead of wrapping to a
    // huge one.
    read_member(object, "rev", &Json::is_number_unsigned, slot.rev);
    slot.fp = text_member(object, "fp");
    read_member(object, "last_sync", &Json::is_number_integer, slot.last_sync);
    slot.last_device = text_member(object, "last_device");
}

// A code that an older version kept in the state file moves to the secret
// store, and the file is rewritten without it at once.
void move_code(const fs::path& config, const Json& top, const Secrets& secrets, State& state) {
    const Json& kept = member(top, "code");
    if (!kept.is_string())
        return;
    const std::string code = normalize_code(kept.get<std::string>());
    // The file is rewritten only once the store has taken the code. If the store refuses, the file
    // keeps its copy and the next load tries again.
    if (!code.empty() && secrets.put && secrets.put(code)) {
        store_state(config, state);
        std::fprintf(stderr, "[cloud] the sync code moved to %s\n", secrets.where.c_str());
    }
    // Set even when the store refused the code, so sync works for this run.
    state.code = code;
}

} // namespace

State load_state(const fs::path& config, const Secrets* secrets) {
    State state;
    bool read = false;
    const Json top = parse_json(read_file(config / state_file_name, &read));
    if (!read || !top.is_object())
        return state;
    read_member(top, "on", &Json::is_boolean, state.on);
    // Read in 64 bits and checked before it is narrowed: 4294967298 cast straight to a 32-bit int
    // would pass as slot 2, but here it gives slot 1.
    int64_t slot = 1;
    read_member(top, "slot", &Json::is_number_integer, slot);
    state.slot = slot >= 1 && slot <= 3 ? static_cast<int>(slot) : 1;
    state.last_error = text_member(top, "last_error");
    const Json& slots = member(top, "slots");
    // A file without a slots array has a single record at its top level, which is read as slot 1.
    if (!slots.is_array()) {
        read_slot(top, state.slots[0]);
    } else {
        for (size_t slot = 0; slot < state.slots.size() && slot < slots.size(); ++slot)
            read_slot(slots[slot], state.slots[slot]);
    }
    if (secrets == nullptr)
        return state;
    // This has to follow the reads above, because it may rewrite the whole file from state; any
    // member not loaded by then would be lost.
    move_code(config, top, *secrets, state);
    if (state.code.empty() && secrets->get) {
        std::string stored;
        if (secrets->get(stored))
            state.code = normalize_code(stored);
    }
    if (state.code.empty())
        state.on = false;
    return state;
}

// The code is left out of the JSON on purpose, as move_code relies on this call to drop it from
// the file.
bool store_state(const fs::path& config, const State& state) {
    Json slots = Json::array();
    for (const SlotState& slot : state.slots)
        slots.push_back(
            {{"fp", slot.fp}, {"last_device", slot.last_device}, {"last_sync", slot.last_sync}, {"rev", slot.rev}});
    const Json top = {{"last_error", state.last_error}, {"on", state.on}, {"slot", state.slot}, {"slots", slots}};
    return write_file(config / state_file_name, text_bytes(dump_json(top)));
}

} // namespace quarn::savesync::cloud
