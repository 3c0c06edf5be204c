#include <presentation/ds_neighbours.hpp>

namespace quarn::ds {

namespace {

Neighbours wired;

} // namespace

void set_neighbours(const Neighbours& neighbours) { wired = neighbours; }

const Neighbours& neighbours() { return wired; }

} // namespace quarn::ds
