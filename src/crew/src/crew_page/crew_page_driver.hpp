// The crew page's step of the UI tick: opens the page when the game asked
// for it, keeps its layout and rows current, runs Start and shows headshots
// as they arrive.
#pragma once

namespace quarn::crew {

void page_step();

} // namespace quarn::crew
