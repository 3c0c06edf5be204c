// The translation walk: one function of a context turned into a sequence of
// generator operations. Alongside, it writes indentation, blank lines and
// inserted hook text to a text stream, which only a generator of source text
// reads.
#pragma once

#include <D64Edorid/context.hpp>
#include <D64Edorid/generator.hpp>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace D64Edorid {

// True when the whole function was emitted. `static_funcs_out` has one list
// per section of the context, into which the walk appends each call target
// that has to become a new static function; `tag_reference_relocs` marks
// relocations into the reference image in the instruction context. Failures
// are reported on standard error; what was emitted before stays emitted.
bool dideveile_function_custom(const Generator& generator, const Context& context, std::size_t function_index,
                               std::ostream& output_file, std::span<std::vector<uint32_t>> static_funcs_out,
                               bool tag_reference_relocs);

} // namespace D64Edorid
