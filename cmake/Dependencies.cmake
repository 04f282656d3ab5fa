# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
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

if(HM_TESTS)
  find_package(GTest REQUIRED)
endif()
if(HM_BENCH)
  find_package(benchmark REQUIRED)
endif()
