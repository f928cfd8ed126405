// libFuzzer target of the DF units' output: raw bytes of any length as the
// lines of a Doppler Systems or DFjr unit, as DFjr lines among the TNC's
// output and as a TORVE unit's characters,
// averaged into a fix and made into a DF report as a reading pass does.
// The first byte chooses the vehicle heading and the refresh period.  Every
// fix must lie within its ranges and every report's bearing within 001-360.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/decode/df_unit.h"

namespace {

using kivu::fuzzing::Require;

void CheckFix(const kivu::DfSums& sums, kivu::DfHitRate rate, float refresh, float heading) {
  const std::optional<kivu::DfFix> fix = kivu::AverageDfReadings(sums, rate, refresh);
  Require(fix.has_value() == (sums.count > 0), "a fix when and only when there were readings");
  if (!fix) return;
  Require(fix->relative_deg >= 0 && fix->relative_deg < 360, "a relative bearing 0-359");
  Require(fix->hits >= 0 && fix->hits <= 8 && fix->quality >= 0 && fix->quality <= 8, "hits and quality 0-8");
  const kivu::DfReport report = kivu::UnitDfReport(*fix, heading, 64, kivu::kDfTagUnit);
  Require(report.true_bearing >= 1 && report.true_bearing <= 360, "a true bearing 001-360");
  textutil::Record<80> own("KI0OWN    @221200z4500.00N/09300.00W>090/035");
  kivu::WriteDfReport(&own, report);
  const std::string bearing = own.cols(46, 48);
  Require(bearing >= "001" && bearing <= "360", "the report's bearing is 001-360", bearing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const float heading = static_cast<float>((data[0] & 0x1F) * 12);  // 0 to 372
  const float refresh = static_cast<float>(data[0] >> 5);           // 0 to 7 seconds
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);

  kivu::DfSums lines;
  kivu::DfLineReader reader;
  const int dropped = kivu::DfDrainCount(static_cast<int>(input.size()));
  Require(dropped >= 0 && dropped <= static_cast<int>(input.size()), "the drain drops only what waits");
  reader.take(input);
  while (auto line = reader.next_line())
    if (auto bearing = kivu::DfLineBearing(*line)) lines.add_bearing(*bearing);
  CheckFix(lines, kivu::DfHitRate::kLines, refresh, heading);

  std::size_t from = 0;
  while (from < input.size()) {  // as DFjr lines among the TNC's output
    const std::size_t cr = std::min(input.find('\r', from), input.size());
    if (const auto fix = kivu::TncDfjrLine(std::string_view(input).substr(from, cr - from))) {
      Require(fix->relative_deg >= 0 && fix->relative_deg < 360 && fix->hits == 1, "a DFjr line is one reading");
      const kivu::DfReport report = kivu::UnitDfReport(*fix, heading, 64, kivu::kDfTagTncDfjr);
      Require(report.true_bearing >= 1 && report.true_bearing <= 360, "a DFjr bearing 001-360");
    }
    from = cr + 1;
  }

  kivu::DfSums torve;
  torve.add_torve(input);
  CheckFix(torve, kivu::DfHitRate::kCharacters, refresh, heading);

  const kivu::TypedBearing typed = kivu::TrueBearing(input, heading, static_cast<float>(data[0]) - 128);
  Require(typed.digits == "000" || (typed.digits >= "001" && typed.digits <= "360"), "a typed bearing 000-360",
          typed.digits, input);
  return 0;
}
