/*
 * Maps mark names to slot numbers from `first_mark_slot` up and keeps a status for each number. A
 * number is the name's position in a list that only grows, which is why names must not be removed
 * or reordered. One mutex guards both tables.
 */
#include <saves/slots.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace quarn {
namespace {

// Names are never forgotten, so a mark keeps its number for the process.
struct Marks {
    std::mutex mark_mutex;
    std::vector<std::string> mark_names;
    std::map<int32_t, int32_t> mark_status;
};

Marks& marks() {
    // Never freed, so threads that still run at exit don't find a destroyed table.
    static Marks* table = new Marks;
    return *table;
}

} // namespace

int32_t mark_slot(const std::string& name) {
    Marks& table = marks();
    std::lock_guard lock(table.mark_mutex);
    auto found = std::find(table.mark_names.begin(), table.mark_names.end(), name);
    if (found == table.mark_names.end())
        found = table.mark_names.insert(table.mark_names.end(), name);
    // The third name ever asked for gets `first_mark_slot` + 2.
    return first_mark_slot + static_cast<int32_t>(found - table.mark_names.begin());
}

std::optional<std::string> mark_name(int32_t slot) {
    Marks& table = marks();
    std::lock_guard lock(table.mark_mutex);
    if (slot < first_mark_slot || static_cast<size_t>(slot - first_mark_slot) >= table.mark_names.size())
        return std::nullopt;
    // Returned as a copy, since an insert by another thread may move the strings.
    return table.mark_names[static_cast<size_t>(slot - first_mark_slot)];
}

void set_mark_status(int32_t slot, int32_t value) {
    if (slot < first_mark_slot)
        return;
    Marks& table = marks();
    std::lock_guard lock(table.mark_mutex);
    table.mark_status[slot] = value;
}

int32_t mark_status(int32_t slot) {
    Marks& table = marks();
    std::lock_guard lock(table.mark_mutex);
    const auto found = table.mark_status.find(slot);
    // A mark whose status was never set reads as 0.
    return found == table.mark_status.end() ? 0 : found->second;
}

// An ordinary slot has no name here, and an empty optional never equals the string.
bool memory_mark(int32_t slot) { return mark_name(slot) == "settings"; }

std::string slot_name(int32_t slot) {
    if (slot == auto_slot)
        return "Auto slot";
    if (slot < first_mark_slot)
        return "Slot " + std::to_string(slot);
    return "Mark " + mark_name(slot).value_or("?");
}

} // namespace quarn
