// A termination signal (SIGTERM, SIGINT) reaches the program as the same
// close request as the window's close button. The close button during play
// asks first; a signal comes from the system or a terminal, where nobody
// sees a prompt, so it ends the program at once.
#pragma once

namespace quarn {

// After SDL is set up: notes each termination signal before SDL turns it
// into a close request.
void watch_termination_signals();
// A close request during play: the quit prompt, or the end of the program
// when a termination signal asked for it.
void request_close_during_play();

} // namespace quarn
