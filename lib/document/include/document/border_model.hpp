#pragma once

namespace doc {

// How a border's width is taken. Css: a border draws and takes room only
// with a style ("solid"); a width alone is no border. WidthOnly: the width
// alone decides, for documents written for a UI library that has no border
// styles (they set widths and colours, never a style).
enum class BorderModel { Css, WidthOnly };

} // namespace doc
