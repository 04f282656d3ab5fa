# The browser build (emscripten): no Debian libraries can be linked, so the
# header-only ones are read from the host's include folders through links in the
# build tree (never the host's whole /usr/include, which would shadow the
# toolchain's C library), stb's implementations are compiled here, and Bullet and
# Recast/Detour are compiled from the unpacked upstream archives that
# scripts/web.sh checked (HM_THIRD_PARTY_SRC).
set(HM_THIRD_PARTY_SRC "" CACHE PATH "Folder holding the unpacked Bullet and Recast/Detour sources")
if(NOT IS_DIRECTORY "${HM_THIRD_PARTY_SRC}")
  message(FATAL_ERROR "HM_THIRD_PARTY_SRC must name the unpacked third-party sources (scripts/web.sh sets it)")
endif()

set(HM_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host_include)
file(MAKE_DIRECTORY ${HM_HOST_INCLUDE})
foreach(dir nlohmann glm CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${HM_HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()
foreach(h stb_image.h stb_image_write.h stb_truetype.h stb_vorbis.h)
  file(CREATE_LINK /usr/include/stb/${h} ${HM_HOST_INCLUDE}/${h} SYMBOLIC)
endforeach()
foreach(h tiny_gltf.h)
  if(NOT EXISTS /usr/include/${h})
    message(FATAL_ERROR "/usr/include/${h} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${h} ${HM_HOST_INCLUDE}/${h} SYMBOLIC)
endforeach()

# Everything is compiled with exceptions on (the game reports bad content through
# them); the toolchain's missing library pieces come from web/compat (its
# coroutines are the experimental ones, which clang 14 warns about at every use).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

add_library(hm_host_headers INTERFACE)
target_include_directories(hm_host_headers SYSTEM INTERFACE ${HM_HOST_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS hm_host_headers)
add_library(CLI11::CLI11 ALIAS hm_host_headers)

add_library(hm_glm INTERFACE)
target_compile_definitions(hm_glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(hm_glm INTERFACE hm_host_headers)

add_library(hm_stb STATIC ${CMAKE_SOURCE_DIR}/web/compat/stb_impl.cpp)
target_link_libraries(hm_stb PUBLIC hm_host_headers)
target_compile_options(hm_stb PRIVATE -w)

# tinygltf (Debian builds it as a library; here its implementation is compiled).
add_library(hm_tinygltf STATIC ${CMAKE_SOURCE_DIR}/web/compat/tinygltf_impl.cpp)
target_link_libraries(hm_tinygltf PUBLIC hm_stb)
target_compile_options(hm_tinygltf PRIVATE -w)
add_library(TinyGLTF::TinyGLTF ALIAS hm_tinygltf)

# Bullet: the three libraries the game uses.
set(HM_BULLET_SRC ${HM_THIRD_PARTY_SRC}/bullet3/src)
file(GLOB_RECURSE HM_BULLET_SOURCES ${HM_BULLET_SRC}/LinearMath/*.cpp ${HM_BULLET_SRC}/BulletCollision/*.cpp
     ${HM_BULLET_SRC}/BulletDynamics/*.cpp)
list(FILTER HM_BULLET_SOURCES EXCLUDE REGEX "/TaskScheduler/")
add_library(hm_bullet STATIC ${HM_BULLET_SOURCES})
target_include_directories(hm_bullet SYSTEM PUBLIC ${HM_BULLET_SRC})
target_compile_options(hm_bullet PRIVATE -w)

# Recast, Detour, DetourCrowd, DetourTileCache.
set(HM_RECAST_SOURCES)
set(HM_RECAST_INCLUDES)
foreach(part Recast Detour DetourCrowd DetourTileCache)
  file(GLOB sources ${HM_THIRD_PARTY_SRC}/recastnavigation/${part}/Source/*.cpp)
  list(APPEND HM_RECAST_SOURCES ${sources})
  list(APPEND HM_RECAST_INCLUDES ${HM_THIRD_PARTY_SRC}/recastnavigation/${part}/Include)
endforeach()
add_library(hm_recast STATIC ${HM_RECAST_SOURCES})
target_include_directories(hm_recast SYSTEM PUBLIC ${HM_RECAST_INCLUDES})
target_compile_options(hm_recast PRIVATE -w)

# WebGL 2 is GL ES 3.0; emscripten's OpenAL plays through Web Audio.
add_library(hm_openal INTERFACE)
target_link_options(hm_openal INTERFACE -lopenal)
# Sound files are written only by headless runs, which the page has none of.
add_library(hm_sndfile INTERFACE)
add_library(hm_window_libs INTERFACE)
target_link_options(hm_window_libs INTERFACE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

# Components register from static initialisers, so whole archives are linked
# (CMake knows no whole-archive form for this platform; wasm-ld takes the GNU one).
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
