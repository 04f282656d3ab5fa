#pragma once
// Emscripten's OpenAL has no alext.h. The sound output asks for these two
// extensions before it uses their names, and the browser reports neither, so only
// the names are needed (values as in OpenAL Soft's alext.h).
#include <AL/al.h>
#include <AL/alc.h>

#ifndef AL_SOURCE_RADIUS
#define AL_SOURCE_RADIUS 0x1031
#endif
#ifndef ALC_OUTPUT_LIMITER_SOFT
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#endif
