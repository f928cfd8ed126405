#pragma once
// Small text helpers shared by the message, bulletin and telemetry code.
#include <string>

#include "kivu/model/station.h"
#include "shared/text/basic.h"

namespace kivu {

// The text cut or blank-padded to exactly width characters.
inline std::string Padded(const std::string& text, int width) {
  return textutil::Left(text + textutil::Space(width), width);
}

// A call sign as the message lines hold it: blank-padded or cut to 9.
inline std::string Call9(const std::string& call) { return Padded(call, 9); }

inline void PrintAt(Station& st, int row, int col, const std::string& text) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, col);
  s.print(text);
}

}  // namespace kivu
