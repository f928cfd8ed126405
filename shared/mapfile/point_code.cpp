/*
 * Packs a grid point into a 3-byte code and unpacks it again, checking the input both ways.
 */
#include "shared/mapfile/point_code.h"

namespace mapfile {

bool InCompactRange(int x, int y) {
  return x >= 0 && x <= kMaxCompactX && y >= 0 && y <= kMaxCompactY;
}

std::string EncodePoint(int x, int y) {
  if (!InCompactRange(x, y)) return std::string();
  std::string code(3, '\0');
  // X = 100, Y = 50 gives 27 + 6, 27 + 6 and 27 + 8 * 4 + 2, the bytes 33, 33, 61.
  code[0] = static_cast<char>(kCodeBase + x / 16);
  code[1] = static_cast<char>(kCodeBase + y / 8);
  code[2] = static_cast<char>(kCodeBase + 8 * (x % 16) + y % 8);
  return code;
}

std::optional<MapRecord> DecodePoint(std::string_view code) {
  if (code.size() != 3) return std::nullopt;
  int bytes[3] = {};
  for (int i = 0; i < 3; ++i) {
    // Taken as unsigned, since a signed char would make bytes above 127 negative.
    bytes[i] = static_cast<unsigned char>(code[static_cast<std::size_t>(i)]) - kCodeBase;
    if (bytes[i] < 0 || bytes[i] > kCodeMax - kCodeBase) return std::nullopt;
  }
  MapRecord point;
  point.X = static_cast<std::int16_t>(16 * bytes[0] + bytes[2] / 8);
  point.Y = static_cast<std::int16_t>(8 * bytes[1] + bytes[2] % 8);
  return point;
}

}  // namespace mapfile
