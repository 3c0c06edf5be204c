/*
 * Draws a line chart of several sample series in an ImGui window, with a row of checkboxes below
 * that serves as its legend. The highest visible sample sets the scale for all lines, so hiding a
 * series can rescale the others. A series keeps its colour by its index in the list, and the same
 * index colours its check mark. The checkboxes write through each series' visible pointer, which
 * must therefore be valid, and a change shows in the next frame.
 */
#include "lantern_frame_time_plot.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Lantern {

namespace {

constexpr float PlotHeight = 160.0f;
constexpr int GridLines = 4;

ImU32 seriesColor(size_t index) {
    static const ImU32 palette[] = {IM_COL32(86, 180, 233, 255),  IM_COL32(230, 159, 0, 255),
                                    IM_COL32(0, 158, 115, 255),   IM_COL32(240, 228, 66, 255),
                                    IM_COL32(213, 94, 0, 255),    IM_COL32(204, 121, 167, 255),
                                    IM_COL32(0, 114, 178, 255),   IM_COL32(255, 255, 255, 255),
                                    IM_COL32(153, 153, 153, 255), IM_COL32(200, 60, 60, 255)};
    // Colours repeat after ten series, so the eleventh looks like the first.
    return palette[index % std::size(palette)];
}

// The top of the value axis: the highest visible value rounded up to a
// whole number of milliseconds, at least one.
double axisTop(const std::vector<PlotSeries>& series) {
    double top = 1.0;
    for (const PlotSeries& s : series) {
        // An empty series has no maximum to dereference, so it is left out.
        if (*s.visible && !s.samples.empty()) {
            top = std::max(top, *std::max_element(s.samples.begin(), s.samples.end()));
        }
    }
    return std::ceil(top);
}

} // namespace

void drawFrameTimePlot(const char* title, const char* axisLabel, const std::vector<PlotSeries>& series) {
    ImGui::TextUnformatted(title);
    const double top = axisTop(series);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float width = std::max(ImGui::GetContentRegionAvail().x, 100.0f);
    const ImVec2 corner(origin.x + width, origin.y + PlotHeight);
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    drawList->AddRectFilled(origin, corner, IM_COL32(20, 20, 24, 255));
    for (int i = 0; i <= GridLines; i++) {
        const float y = origin.y + PlotHeight * float(i) / GridLines;
        drawList->AddLine(ImVec2(origin.x, y), ImVec2(corner.x, y), IM_COL32(70, 70, 80, 255));
        char value[32];
        // Labels run from the top down: for a top of 34, the second line reads 25.5.
        std::snprintf(value, sizeof(value), "%.1f %s", top * double(GridLines - i) / GridLines, axisLabel);
        drawList->AddText(ImVec2(origin.x + 4.0f, y), IM_COL32(160, 160, 170, 255), value);
    }
    for (size_t s = 0; s < series.size(); s++) {
        const std::vector<double>& samples = series[s].samples;
        // One sample makes no line, and it would divide by zero in the x position below.
        if (!*series[s].visible || samples.size() < 2) {
            continue;
        }
        std::vector<ImVec2> points;
        points.reserve(samples.size());
        for (size_t i = 0; i < samples.size(); i++) {
            const float x = origin.x + width * float(i) / float(samples.size() - 1);
            const float y = corner.y - PlotHeight * float(std::clamp(samples[i] / top, 0.0, 1.0));
            points.emplace_back(x, y);
        }
        drawList->AddPolyline(points.data(), int(points.size()), seriesColor(s), 0, 1.5f);
    }
    // Drawing through the draw list does not move ImGui's cursor; this reserves the chart's area
    // so that the checkboxes land below it.
    ImGui::Dummy(ImVec2(width, PlotHeight));
    for (size_t s = 0; s < series.size(); s++) {
        ImGui::PushStyleColor(ImGuiCol_CheckMark, seriesColor(s));
        ImGui::Checkbox(series[s].name.c_str(), series[s].visible);
        ImGui::PopStyleColor();
        // Puts four checkboxes in a row, with no dangling SameLine after the last.
        if (s % 4 != 3 && s + 1 < series.size()) {
            ImGui::SameLine();
        }
    }
}

} // namespace Lantern
