// Checks the R4300 decoder against the cross objdump's listing of a
// fixture, word by word.
#pragma once

#include <velmor_test/objdump_listing.hpp>

#include <string>
#include <vector>

namespace velmor_test {

// One line for each listed word whose decoded text differs from the text
// objdump's listing implies (see decoder_text_for); empty when they agree.
std::vector<std::string> decoder_disagreements(const std::vector<ListedInstruction>& listing);

} // namespace velmor_test
