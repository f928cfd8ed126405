/*
 * Reads a fixed-width hex field digit by digit, each step moving the earlier digits up one place,
 * so that "9C" becomes 9 x 16 + 12 = 156.
 */
#include "kivu/model/weather_hex_field.h"

namespace kivu {

std::optional<int> WeatherHexField(std::string_view record, int pos, int count) {
  // Negative arguments must be refused before the casts, which would make them huge.
  if (pos < 1 || count < 0 || static_cast<std::size_t>(pos - 1) + static_cast<std::size_t>(count) > record.size()) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : record.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count))) {
    int digit = 0;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else return std::nullopt;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace kivu
