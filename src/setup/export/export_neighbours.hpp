/*
 * Gives the export read-only access to the stored callbacks.
 */
#pragma once

#include <setup/export_rom.hpp>

namespace quarn::cart {

const ExportNeighbours& export_neighbours();

} // namespace quarn::cart
