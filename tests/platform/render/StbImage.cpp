// The picture decoder the window tests read screenshots with.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
