// Tables of services that the program hands in: an entry left null takes
// the inert one.
#pragma once

namespace quarn {

template <typename Function>
void fill(Function& entry, Function fallback) {
    if (entry == nullptr)
        entry = fallback;
}

} // namespace quarn
