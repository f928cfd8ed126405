/*
 * Reads GSV satellites out of NMEA sentences and keeps the current ones for each talker. ReadGsv
 * verifies a sentence, asks SatsRow whether it is a GSV and returns a GsvPart; SatsSky::Take
 * merges such parts into the store that satellites() flattens. Parts must reach Take in sentence
 * order, because number 1 empties the talker's list.
 */
#include "kivu/decode/sats_page.h"

#include <algorithm>
#include <string>

#include "kivu/decode/nmea_fields.h"

namespace kivu {
namespace {

// Each entry fills four characters with its comma, so offset / 4 is the row: GSV at 24 gives 6,
// which kGsvRow must match.
constexpr std::string_view kShownTypes = "000,GSA,RME,VTG,RMC,GGA,GSV";
constexpr int kMaxSatellites = 4;  // per sentence
constexpr int kGsvRow = 6;

std::optional<int> Whole(const std::string& field, int low, int high) {
  // Three digits at most keep std::stoi from throwing; signs, blanks and decimals are refused,
  // while "007" reads as 7.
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
  // The search starts past "000", so that type gives row 0 just as an unknown one does.
  for (std::size_t at = 4; at + 3 <= kShownTypes.size(); at += 4) {
    if (kShownTypes.substr(at, 3) == type) return static_cast<int>(at / 4);
  }
  return 0;
}

std::optional<GsvPart> ReadGsv(std::string_view sentence) {
  const CheckedSentence checked = CheckNmea(sentence);
  if (checked.check == NmeaCheck::kWrong || SatsRow(checked.body) != kGsvRow) return std::nullopt;
  NmeaFields fields(checked.body, 7);
  const auto total = Whole(fields.NextOptional(), 1, 99);
  const auto number = Whole(fields.NextOptional(), 1, 99);
  fields.NextOptional();  // satellites in view
  if (!total || !number || *number > *total || fields.comma_lost()) return std::nullopt;
  GsvPart part{checked.body.substr(1, 2), *number, *total, {}};
  for (int i = 0; i < kMaxSatellites && fields.MoreFields(); ++i) {
    const auto satellite = Whole(fields.NextOptional(), 1, 999);
    const auto elevation = Whole(fields.NextOptional(), 0, 90);
    const auto azimuth = Whole(fields.NextOptional(), 0, 359);
    const auto signal = Whole(fields.NextOptional(), 0, 99);
    // All four fields are already consumed here, so dropping one entry leaves the next aligned. An
    // unreadable signal does not drop it.
    if (!satellite || !elevation || !azimuth || fields.comma_lost()) continue;
    part.satellites.push_back({*satellite, *elevation, *azimuth, signal});
  }
  return part;
}

std::vector<SatelliteInView> GsvSatellites(std::string_view sentence) {
  std::optional<GsvPart> part = ReadGsv(sentence);
  return part ? std::move(part->satellites) : std::vector<SatelliteInView>{};
}

void SatsSky::Take(const GsvPart& part) {
  auto talker = std::find_if(talkers_.begin(), talkers_.end(), [&](const auto& t) { return t.first == part.talker; });
  if (talker == talkers_.end()) {
    if (talkers_.size() >= kMaxTalkers) return;
    talker = talkers_.insert(talkers_.end(), {part.talker, {}});
  }
  std::vector<SatelliteInView>& listed = talker->second;
  if (part.sentence == 1) listed.clear();
  for (const SatelliteInView& satellite : part.satellites) {
    // The first entry of a number wins until the next clear; the same number under another talker
    // is kept separately.
    const bool known = std::any_of(listed.begin(), listed.end(),
                                   [&](const SatelliteInView& s) { return s.number == satellite.number; });
    if (!known && listed.size() < kMaxPerTalker) listed.push_back(satellite);
  }
}

std::vector<SatelliteInView> SatsSky::satellites() const {
  std::vector<SatelliteInView> all;
  for (const auto& talker : talkers_) all.insert(all.end(), talker.second.begin(), talker.second.end());
  return all;
}

}  // namespace kivu
