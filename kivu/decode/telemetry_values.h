#pragma once
// Telemetry reports read by their commas, as today's stations send them:
// values with decimals, or none at all between two commas.
//
//   T#005,1.5,22.75,,3,7,00000000
//   serial "005"; channels 1.5, 22.75, (none), 3, 7; bits 00000000
//   T#005,123,045,200,007,255,10100000
//   the fixed three-character form reads the same: 123, 45, 200, 7, 255
//
// The serial is the three characters between "T#" and the first ",", as the
// page lists only those; a value without a digit counts as none, as does a
// channel the report leaves out.  The bits are the first eight characters
// after the fifth value.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kivu {

inline constexpr int kAnalogChannels = 5;
inline constexpr std::size_t kTelemetryBitCount = 8;

struct TelemetryReport {
  std::string serial;
  std::array<std::optional<float>, kAnalogChannels> analog{};
  std::string bits;  // up to 8 characters, "" when the report has none
};

// The report text from its "T#" on; nothing when it does not begin "T#" + a
// three-character serial + ",".
std::optional<TelemetryReport> ReadTelemetry(std::string_view text);

// A channel's value as the telemetry page shows it: a v^2 + b v + c (abc
// points at the channel's three numbers) as its shortest number text; ""
// for no value.
std::string TelemetryValueText(std::optional<float> value, const float* abc);

}  // namespace kivu
