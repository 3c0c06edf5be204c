// The all-star code prompt: asked for by the uniform picker on the game
// thread, shown on the on-screen keyboard by the UI tick.
#pragma once

namespace quarn::crew {

// One UI tick: opens the keyboard for a pending request, or notices that it
// closed without a code.
void probowl_prompt_step();

} // namespace quarn::crew
