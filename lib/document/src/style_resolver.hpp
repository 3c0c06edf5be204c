#pragma once

#include "document/border_model.hpp"

namespace doc {

class Element;
class FontEngine;
class StyleSheet;

// Computes every element's values below `root` from the engine's default
// rules, the document sheet, the base sheet (whose rules follow the
// document's) and the elements' own properties. Fonts, when given, settle
// "normal" line heights.
void resolve_styles(Element& root, const StyleSheet* document_sheet, const StyleSheet* base_sheet, float dp_ratio,
                    FontEngine* fonts, BorderModel border_model);

} // namespace doc
