#include "kivu/core/time_stamps.h"

#include <cmath>
#include <string>

#include "shared/text/basic.h"

namespace kivu {
namespace {

// Two digits, with a leading zero; day 0 gives "00".
std::string TwoDigits(int value) {
  if (value < 0 || value > 99) return "00";
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

int Field(const std::string& text, int start) {
  return static_cast<int>(textutil::Val(textutil::Mid(text, start, 2)));
}

}  // namespace

ZuluDayHour ShiftToZulu(int local_day, int local_hour, float utc_offset_hours) {
  // A finite offset within a day either way; anything else counts as none.
  float offset = std::isfinite(utc_offset_hours) ? utc_offset_hours : 0.0f;
  if (offset > 48 || offset < -48) offset = 0;
  ZuluDayHour zulu{local_day, local_hour - static_cast<int>(std::floor(offset))};
  // Offsets beyond a day are not meant, but they must still give an hour 0..23.
  while (zulu.hour < 0) {
    zulu.hour += 24;
    zulu.day -= 1;
  }
  while (zulu.hour >= 24) {
    zulu.hour -= 24;
    zulu.day += 1;
  }
  return zulu;
}

void StampTime(TimeStamps& stamps, const platform::Clock& clock, float utc_offset_hours,
               bool clock_is_utc) {
  const std::string date = clock.date();  // MM-DD-YYYY
  const std::string time = clock.time();  // HH:MM:SS
  const int day = Field(date, 4);
  const int hour = Field(time, 1);
  const std::string minute = TwoDigits(Field(time, 4));
  stamps.LocalStamp = TwoDigits(day) + TwoDigits(hour) + minute;
  stamps.LocalStampSp = stamps.LocalStamp + " ";
  if (clock_is_utc) {
    stamps.ZuluStamp = stamps.LocalStamp + "z";
    return;
  }
  const ZuluDayHour zulu = ShiftToZulu(day, hour, utc_offset_hours);
  stamps.ZuluStamp = TwoDigits(zulu.day) + TwoDigits(zulu.hour) + minute + "z";
}

}  // namespace kivu
