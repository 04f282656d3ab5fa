// tinygltf's implementation for the browser build (the desktop links Debian's
// library); stb's image functions come from stb_impl.cpp.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
