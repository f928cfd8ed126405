/*
 * Combines the hour of a clock text with the minutes and seconds of a GPS time, choosing the
 * neighbouring hour when that lies closer. Both texts are checked completely before digits are
 * read from them, and the sum is done in seconds of the day.
 */
#include "kivu/decode/gps_time_sync.h"

#include <cstdio>
#include <cstdlib>

namespace kivu {
namespace {

constexpr int kHour_s = 3600;
constexpr int kDay_s = 24 * kHour_s;

bool Digits(std::string_view text) {
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return !text.empty();
}

// Unchecked: the caller must already know that both characters exist and are digits.
int Two(std::string_view text, std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); }

}  // namespace

std::optional<std::string> TimesyncTime(std::string_view clock, std::string_view gps_mmss) {
  if (clock.size() != 8 || clock[2] != ':' || clock[5] != ':' || !Digits(clock.substr(0, 2)) ||
      !Digits(clock.substr(3, 2)) || !Digits(clock.substr(6, 2)) || gps_mmss.size() != 4 || !Digits(gps_mmss))
    return std::nullopt;
  const int hour = Two(clock, 0), minute = Two(clock, 3), second = Two(clock, 6);
  const int gps_minute = Two(gps_mmss, 0), gps_second = Two(gps_mmss, 2);
  // A GPS second of 60, a leap second, is accepted here and held to 59 below.
  if (hour > 23 || minute > 59 || second > 59 || gps_minute > 59 || gps_second > 60) return std::nullopt;
  const int now_s = hour * kHour_s + minute * 60 + second;
  int best_s = hour * kHour_s + gps_minute * 60 + std::min(gps_second, 59);
  for (const int shift : {-kHour_s, kHour_s}) {
    const int candidate = best_s + shift;
    // The strict comparison keeps the clock's own hour on a tie of exactly 30 minutes.
    if (std::abs(candidate - now_s) < std::abs(best_s - now_s)) best_s = candidate;
  }
  // A shift can leave the day: 00:00:01 with GPS "5959" gives -1, which wraps to 23:59:59.
  best_s = (best_s % kDay_s + kDay_s) % kDay_s;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", best_s / kHour_s, best_s / 60 % 60, best_s % 60);
  return std::string(text);
}

}  // namespace kivu
