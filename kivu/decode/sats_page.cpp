#include "kivu/decode/sats_page.h"

#include <string>

#include "kivu/decode/nmea_fields.h"

namespace kivu {
namespace {

constexpr std::string_view kShownTypes = "000,GSA,RME,VTG,RMC,GGA,GSV";
constexpr int kMaxSatellites = 4;  // per sentence

std::optional<int> Whole(const std::string& field, int low, int high) {
  if (field.empty() || field.size() > 3 || field.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int value = std::stoi(field);
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

int SatsRow(std::string_view sentence) {
  if (sentence.size() < 6 || sentence[0] != '$') return 0;
  const std::string_view type = sentence.substr(3, 3);
  for (std::size_t at = 4; at + 3 <= kShownTypes.size(); at += 4) {
    if (kShownTypes.substr(at, 3) == type) return static_cast<int>(at / 4);
  }
  return 0;
}

std::vector<SatelliteInView> GsvSatellites(std::string_view sentence) {
  std::vector<SatelliteInView> satellites;
  const CheckedSentence checked = CheckNmea(sentence);
  if (checked.check == NmeaCheck::kWrong || SatsRow(checked.body) != 6) return satellites;
  NmeaFields fields(checked.body, 7);
  for (int skip = 0; skip < 3; ++skip) fields.NextOptional();  // total, this one, in view
  for (int i = 0; i < kMaxSatellites && fields.MoreFields(); ++i) {
    const auto number = Whole(fields.NextOptional(), 1, 999);
    const auto elevation = Whole(fields.NextOptional(), 0, 90);
    const auto azimuth = Whole(fields.NextOptional(), 0, 359);
    const auto signal = Whole(fields.NextOptional(), 0, 99);
    if (!number || !elevation || !azimuth || fields.comma_lost()) continue;
    satellites.push_back({*number, *elevation, *azimuth, signal});
  }
  return satellites;
}

}  // namespace kivu
