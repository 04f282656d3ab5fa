// Makes the automatic player available to `hollowmay --autoplay`. With the
// environment variable HM_AUTOPLAY_TRACE set, it says what it decides on standard
// error as it plays.
#include <cstdlib>
#include <iostream>
#include <memory>
#include "platform/run/input_driver.h"
#include "autoplay/autoplay_driver.h"

namespace hm::autoplay {

namespace {

std::unique_ptr<InputDriver> makeAutomaticPlayer(const AutoplayOptions& options) {
  auto driver = std::make_unique<AutoplayDriver>(options);
  if (const char* trace = std::getenv("HM_AUTOPLAY_TRACE"); trace && *trace)
    driver->setTrace([](const std::string& line) { std::cerr << "autoplay: " << line << '\n'; });
  return driver;
}

const bool registered = setAutoplayFactory(&makeAutomaticPlayer);

}  // namespace

}  // namespace hm::autoplay
