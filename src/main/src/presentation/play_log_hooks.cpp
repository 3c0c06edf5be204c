// The play log as the program reaches it: the match overlay's hook at each
// play's end, which tells Redo Play first, and the crash handler's
// game-state lines, read only once the game's memory exists.
#include <presentation/play_log.hpp>

#include <quarn/capture.hpp>
#include <quarn/content_services.hpp>
#include <quarn/dev_monitor.hpp>

#include <dideveui/file.hpp>
#include <ovl_a/match_hooks.hpp>
#include <saves/savestate.hpp>

extern "C" void quarn_play_ended(uint8_t* rdram) {
    quarn_redo_play_ended(rdram);
    quarn::play_log::play_ended(rdram, dideveui::file::get_app_folder_path(), quarn_capture_event);
}

extern "C" void quarn_crash_details(int fd) { quarn::play_log::write_crash_details(fd, quarn::monitor_rdram()); }
