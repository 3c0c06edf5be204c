// A JPEG's scans against the tables it defines. The image decoder reads a
// Huffman or quantization table that a scan or frame names but the file
// never defined from memory it never set, and a crafted file steers that
// into a read anywhere; such a file is refused before it gets there.
#pragma once

#include <string_view>

namespace quarn::crew {

// False for a JPEG whose frame or scans name a table not defined before
// the scan; true for every other file (other formats, and damage the
// decoder itself refuses).
bool jpeg_tables_defined(std::string_view bytes);

} // namespace quarn::crew
