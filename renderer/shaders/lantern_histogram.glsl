// The luminance histogram of the auto exposure: 256 bins, bin 0 for pixels
// too dark to count, bins 1-255 spread over the log2 luminance range.

#ifndef LANTERN_HISTOGRAM_GLSL
#define LANTERN_HISTOGRAM_GLSL

const uint HistogramBins = 256u;
const float DarkestLuminance = 0.005;

#endif
