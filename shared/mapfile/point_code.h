#pragma once
// The 3-byte point code of the compact encodings:
//   byte 1 = 27 + X div 16, byte 2 = 27 + Y div 8, byte 3 = 27 + 8 (X mod 16) + Y mod 8
// All bytes lie in 27..251, so a code never holds CR, LF or the end-of-file byte 26.
#include <optional>
#include <string>
#include <string_view>

#include "shared/mapfile/map_file.h"

namespace mapfile {

inline constexpr int kCodeBase = 27;
inline constexpr int kCodeMax = 251;

bool InCompactRange(int x, int y);

// The code of a point in the compact range; empty text outside it.
std::string EncodePoint(int x, int y);

// The point of a 3-byte code; nothing when the text is not three bytes or a
// byte lies outside 27..251.
std::optional<MapRecord> DecodePoint(std::string_view code);

}  // namespace mapfile
