# Third-party libraries, all from Debian packages (scripts/setup.sh installs them);
# the browser build has its own (cmake/Web.cmake).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/Web.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)

add_library(hm_glm INTERFACE)
target_compile_definitions(hm_glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
if(TARGET glm::glm)
  target_link_libraries(hm_glm INTERFACE glm::glm)
endif()

# stb: Debian's libstb already holds the implementations; include as system headers.
add_library(hm_stb INTERFACE)
target_include_directories(hm_stb SYSTEM INTERFACE /usr/include/stb)
target_link_libraries(hm_stb INTERFACE stb)

# glTF models: Debian builds tinygltf as a shared library (its JSON and stb inside).
find_package(TinyGLTF REQUIRED)

if(HM_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HM_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet: module mode (Debian's BulletConfig.cmake names a library it does not ship).
find_package(Bullet REQUIRED)
add_library(hm_bullet INTERFACE)
target_include_directories(hm_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(hm_bullet INTERFACE ${BULLET_LIBRARIES})

# Recast / Detour / DetourCrowd ship no CMake or pkg-config files.
add_library(hm_recast INTERFACE)
target_include_directories(hm_recast SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(hm_recast INTERFACE DetourCrowd Detour Recast)

# Window, GL and sound for the desktop runtime.
find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(HM_GLES REQUIRED IMPORTED_TARGET glesv2 egl)
add_library(hm_window_libs INTERFACE)
target_link_libraries(hm_window_libs INTERFACE SDL2::SDL2 PkgConfig::HM_GLES)
find_package(OpenAL REQUIRED)
add_library(hm_openal INTERFACE)
target_include_directories(hm_openal SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR})
target_link_libraries(hm_openal INTERFACE ${OPENAL_LIBRARY})

# Sound files written by the headless render.
pkg_check_modules(HM_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
add_library(hm_sndfile INTERFACE)
target_link_libraries(hm_sndfile INTERFACE PkgConfig::HM_SNDFILE)
