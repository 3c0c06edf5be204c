// The PNG encoder of the screenshots. File names reach it as UTF-8 and are
// opened as wide names, so any folder name works.
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>
