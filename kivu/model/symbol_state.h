#pragma once
// What the symbol code keeps for the whole run: the symbol name list, loaded
// the first time an operator chooses a symbol by its name.
#include <array>
#include <string>

namespace kivu {

struct SymbolState {
  static constexpr int kMaxNames = 120;
  // Entry 0 is "//None" once the file has been read; entries 1..count hold
  // table character, symbol character and the name.
  std::array<std::string, kMaxNames + 1> SymbolNames{};
  int NameCount = 0;
  // Toggles 0/1 on every symbol chart, so that a redrawn chart shifts a pixel.
  int ChartOffset_px = 0;
};

}  // namespace kivu
