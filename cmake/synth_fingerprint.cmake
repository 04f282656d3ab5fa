# Writes a header naming the synthesiser's build by a hash of its sources, so that
# sounds cached on disk by another build of it are never read back. Run as
#   cmake -DOUT=header -DSOURCES="a.cpp;b.h" -P synth_fingerprint.cmake
set(all "")
foreach(f ${SOURCES})
  file(SHA256 "${f}" h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 fingerprint "${all}")
set(text "#pragma once\n// Generated from the synthesiser's sources; do not edit.\nnamespace hm::build {\ninline constexpr const char* synthSources = \"${fingerprint}\";\n}  // namespace hm::build\n")
file(WRITE "${OUT}" "${text}")
