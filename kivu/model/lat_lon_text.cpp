// A position as the cursor row and the position lists print it.
#include "kivu/model/lat_lon_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kivu {
namespace {

// Degrees and minutes of one coordinate, rounded to hundredths of a minute.
std::string DegreesMinutes(float value_deg, int degree_digits, char positive, char negative) {
  // Held to a million degrees so the rounding always has a long to give.
  const double magnitude =
      std::isnan(value_deg) ? 0.0 : std::min(std::fabs(static_cast<double>(value_deg)), 1e6);
  const long hundredths = std::lround(magnitude * 6000);
  char text[32];
  std::snprintf(text, sizeof text, "%0*ld%02ld.%02ld%c", degree_digits, hundredths / 6000,
                hundredths % 6000 / 100, hundredths % 100, value_deg < 0 ? negative : positive);
  return text;
}

}  // namespace

std::string CursorText(float lat_deg, float lon_deg) {
  return DegreesMinutes(lat_deg, 2, 'N', 'S') + "/" + DegreesMinutes(lon_deg, 3, 'W', 'E');
}

}  // namespace kivu
