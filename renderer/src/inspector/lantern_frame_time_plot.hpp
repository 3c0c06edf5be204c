// A small line plot of recent frame times over Dear ImGui's draw list: one
// line per series, a legend whose boxes show and hide the series, and a
// value axis that fits the visible lines.
#pragma once

#include <string>
#include <vector>

namespace Lantern {

struct PlotSeries {
    std::string name;
    std::vector<double> samples; // oldest first
    bool* visible;
};

void drawFrameTimePlot(const char* title, const char* axisLabel, const std::vector<PlotSeries>& series);

} // namespace Lantern
