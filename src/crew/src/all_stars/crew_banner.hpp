// The all-star "VS" banner between the end of the crew page and kickoff.
#pragma once

namespace quarn::crew {

// UI thread, once per crew update: asks for the faces, then shows the
// banner; hides it once kickoff let it go.
void banner_step();

} // namespace quarn::crew
