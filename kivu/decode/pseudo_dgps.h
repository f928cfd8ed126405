#pragma once
// Pseudo-differential correction: with the own station standing on a
// surveyed spot, the difference between where its GPS says it is and where
// it really is, smoothed, is the error every other station's GPS position
// shares (same satellites, same moment); that error is added to theirs.
#include <optional>
#include <string>
#include <string_view>

namespace kivu {

struct Degrees2 {
  double lat = 0;  // north positive
  double lon = 0;  // west positive
};

// "DDMM.mmN/DDDMM.mmW" (18 characters, the record's columns 19-36) and back.
std::optional<Degrees2> LatLonOfText(std::string_view text);
std::string LatLonText(const Degrees2& position);

// What the own station's fix shows of the error.
struct PdcOwnFix {
  Degrees2 error;        // the smoothed error after this fix, degrees
  bool warning = false;  // " WARNING!  GPS err > 100 YDS" with alert sound 11
  // The error in map pixels at 0.00016 degrees each, or absent when a
  // component passes 10 pixels (the two components are printed instead).
  std::optional<int> cross_x_px, cross_y_px;
};

class PseudoDgps {
 public:
  static constexpr double kWarnDeg = 0.0008;
  static constexpr double kResetDeg = 0.002;
  static constexpr double kDegPerPixel = 0.00016;
  static constexpr int kMaxCrossPx = 10;

  // The own GPS fix against the surveyed own position: error = error/2 +
  // (surveyed - measured)/2; cos_lat widens the longitude's warning limit.
  PdcOwnFix OwnFix(const Degrees2& measured, const Degrees2& surveyed, double cos_lat);
  // Another station's position text with the error added; the text as it
  // was when it cannot be read.
  std::string Correct(std::string_view position_text) const;

  const Degrees2& error() const { return error_; }

 private:
  Degrees2 error_;
};

}  // namespace kivu
