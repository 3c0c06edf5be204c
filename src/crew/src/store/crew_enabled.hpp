// Whether "Pick Your Crew" is on in the Rules settings.
#pragma once

namespace quarn::crew {

bool enabled();

} // namespace quarn::crew
