// Telemetry values read by commas.
#include "kivu/decode/telemetry_values.h"

#include <vector>

#include "shared/text/basic.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

constexpr std::string_view kMark = "T#";
constexpr std::size_t kSerialLength = 3;

// Splits at every comma and keeps empty fields, so a field's index stays its channel number:
// "005,1,,3" gives four fields. The result has at least one entry, and the views point into the
// caller's text.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

std::optional<float> Value(std::string_view field) {
  if (field.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
  return static_cast<float>(textutil::Val(field));
}

}  // namespace

std::optional<TelemetryReport> ReadTelemetry(std::string_view text) {
  // The size test comes before the index, so a text that ends right after the serial is refused
  // without reading past its end.
  if (!text.starts_with(kMark) || text.size() <= kMark.size() + kSerialLength ||
      text[kMark.size() + kSerialLength] != ',') {
    return std::nullopt;
  }
  const std::vector<std::string_view> fields = Fields(text.substr(kMark.size()));
  TelemetryReport report;
  report.serial = fields[0];
  // Field 0 is the serial, hence the shift by one. Channels beyond a short report stay without a
  // value.
  for (std::size_t k = 1; k < fields.size() && k <= kAnalogChannels; ++k) report.analog[k - 1] = Value(fields[k]);
  if (fields.size() > kAnalogChannels + 1) report.bits = fields[kAnalogChannels + 1].substr(0, kTelemetryBitCount);
  return report;
}

std::string TelemetryValueText(std::optional<float> value, const float* abc) {
  if (!value) return "";
  const float v = *value;
  return textutil::NumberText(abc[0] * v * v + abc[1] * v + abc[2]);
}

}  // namespace kivu
