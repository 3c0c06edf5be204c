// This program's build number, against which every "min_build" of season
// packs, the season catalog and roster manifests is compared.
#pragma once

namespace quarn {

inline constexpr int this_build = 942;
inline constexpr char this_build_text[] = "942";

} // namespace quarn
