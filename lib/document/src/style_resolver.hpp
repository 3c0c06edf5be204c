#pragma once

namespace doc {

class Element;
class StyleSheet;

// Computes every element's values below `root` from the engine's default
// rules, the document sheet, the base sheet (whose rules follow the
// document's) and the elements' own properties.
void resolve_styles(Element& root, const StyleSheet* document_sheet, const StyleSheet* base_sheet, float dp_ratio);

} // namespace doc
