#pragma once
// Filled station tables for the table tests: stations K1, K2, ... in order.
#include <cstdint>
#include <string>

#include "kivu/model/station_tables.h"

namespace kivu::tables_test {

inline constexpr const char* kStampSp = "221200 ";
inline constexpr const char* kSymbols = "aUfbYX's><OjRkv";

inline std::string CallNo(int n) { return "K" + std::to_string(n); }

// A table with count stations K1..Kcount, each heard n times in its row, with
// the header in its DigiList record.
inline void FillLatest(StationTables& t, int count) {
  for (int n = 1; n <= count; ++n) {
    const int slot = AddLatest(t, CallNo(n), "NEW", kStampSp, false);
    for (int i = 0; i < n % 90; ++i) CountHeard(t, slot);
    t.DigiList[slot].assign("*" + CallNo(n) + ">KIVU");
  }
}

inline void FillPos(StationTables& t, int count) {
  int pending = -1;
  int hooked = -1;
  for (int n = 1; n <= count; ++n) {
    const int slot = AddPos(t, CallNo(n), pending, hooked);
    t.PosNextTx[slot] = static_cast<float>(n);
    t.PosTxLevel[slot] = static_cast<std::int16_t>(n);
  }
}

inline std::string TrafficLine(int n) {
  return textutil::Record<9>(CallNo(n)).text() + " 221200 >status " + std::to_string(n);
}

}  // namespace kivu::tables_test
