// Debian's libstb is a native library; a page compiles the PNG writer (screenshots) from its header.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
