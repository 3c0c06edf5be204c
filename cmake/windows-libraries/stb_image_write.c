/* stb_image_write's functions, from its header. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"
