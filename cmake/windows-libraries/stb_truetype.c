/* stb_truetype's functions, from its header. */
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb/stb_truetype.h"
