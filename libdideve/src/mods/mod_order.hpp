// Sorting event callbacks and hook callbacks by their mod's place in the
// user's mod order. The order comes from the registry in play and from a
// plain function in tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace dideve::mods {

using ModOrder = std::function<std::size_t(std::size_t mod_index)>;

// Not stable: entries of one mod keep no defined order among themselves.
template <typename Entry>
void sort_by_mod_order(std::vector<Entry>& entries, const ModOrder& order_of, bool descending) {
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const std::size_t first = order_of(a.mod_index);
        const std::size_t second = order_of(b.mod_index);
        return descending ? first > second : first < second;
    });
}

void sort_event_callbacks(const ModOrder& order_of);
void sort_hook_callbacks(const ModOrder& order_of);

} // namespace dideve::mods
