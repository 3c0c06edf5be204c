// The tabs of the developer panel's "Game editor" window besides the frame
// debugger: the renderer's configuration, the texture packs, and the
// frame times and device facts; and the preset library windows it opens.
#pragma once

namespace Lantern {

class Application;
class State;

// Which of the switches the tab changed this frame; the user's settings
// are compared whole.
struct ConfigurationChanges {
    bool emulator = false;
    bool enhancement = false;
};

ConfigurationChanges drawConfigurationTab(Application& application);
void drawTexturesTab(State& state);
void drawRenderTab(Application& application);
// The switches of the preset library windows, and the windows themselves.
void drawPresetWindowSwitches(State& state);
void drawPresetWindows(State& state);

} // namespace Lantern
