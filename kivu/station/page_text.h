#pragma once
// Small text helpers shared by the message, bulletin and telemetry code.
#include <string>
#include <string_view>

#include "kivu/model/station.h"
#include "shared/text/basic.h"
#include "shared/text/padded.h"

namespace kivu {

using textutil::Call9;
using textutil::Padded;

inline void PrintAt(Station& st, int row, int col, std::string_view text) {
  platform::Screen& s = *st.platform.screen;
  s.locate(row, col);
  s.print(text);
}

}  // namespace kivu
