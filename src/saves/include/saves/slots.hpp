// Save slots and marks: the player's four slots (slot 4 is the Auto slot),
// the quit save in slot 0, and the named marks that other components keep
// in slots from 100 on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarn {

inline constexpr int32_t quit_slot = 0;
inline constexpr int32_t auto_slot = 4;
inline constexpr int32_t first_mark_slot = 100;

// "Auto slot", "Slot 2", "Mark settings" ("Mark ?" for an unknown mark).
std::string slot_name(int32_t slot);

// The slot of a mark name; a new name is given the next number.
int32_t mark_slot(const std::string& name);
// The name registered for a mark slot.
std::optional<std::string> mark_name(int32_t slot);
// Statuses of mark slots: 0 requested, 1 saved, 2 loaded, -1 failed or
// cancelled. Other slots keep none.
void set_mark_status(int32_t slot, int32_t value);
int32_t mark_status(int32_t slot);
// The settings hold's mark lives only in memory, never in a file.
bool memory_mark(int32_t slot);

} // namespace quarn
