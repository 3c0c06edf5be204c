/* stb_image's functions, from its header. */
#define STB_IMAGE_IMPLEMENTATION
#include "stb/stb_image.h"
