#pragma once
// Shared pieces of the fuzz programs: the shipped content held in memory, and a
// quiet headless engine that reads only that (a hostile input can name any path,
// but no path is ever opened).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include "platform/core/engine.h"

namespace hm::fuzz {

using Files = std::map<std::string, std::string, std::less<>>;

// Every file under content/ by its path relative to it, read once.
const Files& shippedContent();

// A fresh engine per input, so nothing one input did reaches the next. Its log
// goes nowhere; its assets and scenes come from `files` only.
std::unique_ptr<Engine> makeEngine(Files files);

inline std::string text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A private folder under $TMPDIR for the programs that must go through a real file.
const std::string& scratchDir();

}  // namespace hm::fuzz
