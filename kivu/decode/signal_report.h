#pragma once
// The four-digit signal texts of the own record: "PHG" p h g d "/" (power,
// antenna height, gain and directivity, sent with every own position) and
// "DFS" s h g d "/" (an omni-directional signal-strength reading while
// hunting a transmitter), in columns 38-45.
//
//   p  INT(SQR(watts)), 0-9                 empty: 3 (about 10 W)
//   s  INT(strength), 0-9 (0 = not heard)    empty: 0
//   h  INT(log2(feet / 10) + 0.5), 0-9       empty: 1 (20 ft); 0 ft or less: 0
//   g  dB, 0-9 (below 1: 0)                  empty: 3
//   d  INT(degrees / 45 + 0.5), 0 omni .. 8 north; empty or not 0-360: 0
// An answer that is not a number counts as empty.
#include <string>
#include <string_view>

#include "shared/text/record.h"

namespace kivu {

enum class SignalKind { kDfs, kPhg };

inline constexpr const char* kDfsStrengthPrompt = "Enter relative signal strength 0-9 (0 means not heard)";
inline constexpr const char* kPhgPowerPrompt = "Enter your transmitter power in watts (10)";
inline constexpr const char* kHeightPrompt = "Enter your antenna Height-Above-Average-Terrain in feet (20)";
inline constexpr const char* kGainPrompt = "Enter your antenna GAIN in dB (3)";
inline constexpr const char* kDirectionPrompt = "Enter the direction of your best horizon (0=omni, 360=north, etc)";

// The answers as typed, in the order asked.
struct SignalAnswers {
  std::string first;  // watts (PHG) or relative strength (DFS)
  std::string height_ft;
  std::string gain_db;
  std::string direction_deg;
};

// The four digits ("3130").
std::string SignalDigits(SignalKind kind, const SignalAnswers& answers);
// "PHG3130/" or "DFS0130/".
std::string SignalText(SignalKind kind, const SignalAnswers& answers);

// Writes the text to columns 38-45.  When columns 38-40 held neither "PHG"
// nor "DFS" and column 41 no "/" (no course and speed there), the old text
// from column 38 first moves to column 46.  An area object keeps its record.
void WriteSignalText(textutil::Record<80>* record, std::string_view text, bool area_object);

}  // namespace kivu
