/* The stb functions the game uses, compiled once for the web build (the
   desktop links Debian's libstb, which holds them). */
#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
