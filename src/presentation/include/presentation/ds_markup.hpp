// The second screen's markup builders: each writes one absolutely placed
// element (or a fixed group of them) of a panel 1080 dp high, as text the
// second-screen document parses. Panels are rebuilt whole on every UI tick,
// so the builders are plain concatenation and keep no state.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace quarn::ds {

// An empty div at the box, with the caller's style after the box.
std::string box_at(int left, int top, int width, int height, const std::string& style);
// The grid texture tiled over the containing block.
std::string grid();
// One line (or more, growing downward) of text in capitals.
std::string text_at(int left, int top, int width, const char* align, int size, const char* color, const char* extra,
                    const std::string& text);
// An image of the UI kit's registered images, stretched to the box.
std::string image_at(const std::string& name, int left, int top, int width, int height);
// A nine-slice frame of the images name.tl, name.t ... name.br.
std::string frame_at(const std::string& name, int left, int top, int width, int height, int corner_w, int corner_h);
// The glass panel: the panel frame with the grid at half opacity inside.
std::string glass_at(int left, int top, int width, int height);
// The primary colour of a side's team, "" while none is known.
std::string team_color(int side);
// "2nd & 18 at own 37" gives "2nd & 18".
std::string down_part(const std::string& situation);
// The play report's catch-all wording shown as "Score".
std::string shown_result(const std::string& result);

// Team colours by logo word, and logo aspects, filled as the drive panel
// decodes logos; entries are only ever added.
extern std::mutex primary_mutex;
extern std::map<uint32_t, std::string> primaries;
extern std::map<uint32_t, float> logo_aspects;

} // namespace quarn::ds
