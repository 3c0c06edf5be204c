// One side's column of the all-star "VS" banner: the team code, its uniform
// choice and the faces of its backfield and receivers; a side that plays
// its own team shows its name alone. UI thread, inside the banner's open
// context.
#pragma once

namespace dideveui {
class Element;
}

namespace quarn::crew {

void vs_side(dideveui::Element* parent, int side);

} // namespace quarn::crew
