// What the first-run flow and the shell use of the save sync screens.
#pragma once

#include <sync_screens/save_sync_screens.hpp>
