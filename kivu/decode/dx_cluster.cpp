/*
 * Cuts DX-cluster lines into fields, mostly by fixed 1-based positions, and builds 80-column
 * station records from them. A spot goes through ParseSpot, then placement by locator or prefix
 * table, then ClusterPlotLine. A location line carries no call, so LocationRecord needs the one an
 * earlier user line left pending. No state is kept here: log, pending user and prefix table come
 * in as arguments.
 */
#include "kivu/decode/dx_cluster.h"

#include <cstdio>

#include "kivu/decode/dx_grid.h"
#include "shared/text/basic.h"

namespace kivu::dx {
namespace {

using textutil::Instr;
using textutil::Left;
using textutil::Mid;

constexpr int kCallWidth = 9;
constexpr int kRecordWidth = 80;
constexpr int kBroadcastWidth = 75;
constexpr int kCommentAt = 40;
constexpr int kCommentWidth = 36;
constexpr int kFrequencyAt = 17;
constexpr int kSpotCallAt = 27;
constexpr const char* kByCall = "*ByCall/";
constexpr const char* kDxBase = "*DXbase/";
constexpr const char* kDxBaseNote = "? From Cluster Database";

// The number of positions from..from+count-1 when they hold only digits and
// blanks (at least one digit); -1 otherwise.
int DigitsAt(std::string_view text, int from, int count) {
  const std::string field = textutil::Trim(Mid(text, from, count));
  // Only the outer blanks are trimmed: " 71" gives 71, but "7 1" gives -1. An empty field gives -1
  // too, which keeps it apart from a real 0.
  if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) return -1;
  return static_cast<int>(textutil::Val(field));
}

std::string Frequency(std::string_view info) {
  const int p = Instr(18, info, ".");
  // Megahertz with three digits before the "." ("144.300"): "R" in its place.
  if (p == 20) return Mid(info, kFrequencyAt, 3) + "R" + Mid(info, 21, 3);
  // With " 14025.0" from position 17 the "." is at 23, and the result " 14025" keeps the blank
  // that follows "AT" in SpotMorse.
  if (p > 19) return Mid(info, kFrequencyAt, p - kFrequencyAt);
  // No "." where the kilohertz end: the frequency field as it stands.
  return textutil::Trim(Mid(info, kFrequencyAt, 8));
}

}  // namespace

ClusterKind ClassifyClusterLine(std::string_view info) {
  const std::string head = Left(info, 6);
  if (head == "DX de ") return ClusterKind::kSpot;
  if (head == "To ALL" || head == "To LOC") return ClusterKind::kAnnouncement;
  if (head == "WX de ") return ClusterKind::kWeatherNote;
  if (head == "WWV de") return ClusterKind::kWwvNote;
  if (head == "User  ") return ClusterKind::kUser;
  if (head == "Locati") return ClusterKind::kLocation;
  return ClusterKind::kOther;
}

bool IsBroadcast(ClusterKind kind) {
  return kind == ClusterKind::kSpot || kind == ClusterKind::kAnnouncement || kind == ClusterKind::kWeatherNote ||
         kind == ClusterKind::kWwvNote;
}

std::optional<TalkMail> TalkRule(std::string_view info) {
  // Starting at 5 passes over the " de " in the heads "DX de", "WX de" and "WWV de". In "K1ABC de
  // W3LPL: hi" a is 6 and h is 15, under the limit of 18; that limit holds the sender to 7
  // characters.
  const int a = Instr(5, info, " de ");
  if (a < 5 || a > 10) return std::nullopt;
  const int h = Instr(13, info, ": ");
  if (h < 13 || h >= a + 12) return std::nullopt;
  TalkMail mail;
  mail.addressee = Left(info, a - 1);
  mail.sender = PaddedCall(Mid(info, a + 4, h - a - 4));
  mail.info = std::string(info);
  while (!mail.info.empty() && mail.info.back() == '\a') mail.info.pop_back();
  mail.text_at = h;
  return mail;
}

// The cut comes first because it can leave blanks at the new end, and IsRepeatedBroadcast compares
// with trimmed log lines.
std::string BroadcastText(std::string_view info) { return textutil::Rtrim(Left(info, kBroadcastWidth)); }

bool IsRepeatedBroadcast(std::span<const textutil::Record<80>> log, int count, std::string_view text) {
  for (int i = 1; i <= count && i < static_cast<int>(log.size()); ++i) {
    if (log[static_cast<std::size_t>(i)].trimmed() == text) return true;
  }
  return false;
}

SpotFields ParseSpot(std::string_view info, DxBandFilter filter) {
  SpotFields spot;
  spot.band_mhz = static_cast<int>(textutil::Val(Mid(info, kFrequencyAt, 3)));
  // 27 to 29 MHz passes both the HF and the VHF filter; a field of letters counts as 0 and passes
  // as HF.
  spot.passes_filter = filter == DxBandFilter::kAll || (filter == DxBandFilter::kHf && spot.band_mhz < 30) ||
                       (filter == DxBandFilter::kVhf && spot.band_mhz > 26);
  spot.call = PaddedCall(Mid(info, kSpotCallAt, kCallWidth));
  spot.frequency = Frequency(info);
  spot.comment = Mid(info, kCommentAt, kCommentWidth);
  return spot;
}

SpotPlacement PlaceSpotByLocator(std::string_view info, const SpotFields& spot) {
  SpotPlacement place;
  const int e = Instr(kCommentAt, info, " ");
  // "IOTA" is tested first because it has the shape of a four-character locator; it sets the
  // symbol only, and the prefix table still gives the place.
  if (textutil::Ucase(Mid(info, kCommentAt, 4)) == "IOTA") {
    place.symbol = 'i';
  } else if (e == 44 || e == 46) {
    // Both lengths become 8 characters: "[FN42] /", or "[FN42ab]" after the cut. An ordinary word
    // of four or six letters gets here too and goes on to the prefix when its fix is not valid.
    const std::string source = Left("[" + Mid(info, kCommentAt, e - kCommentAt) + "] /", 8);
    const SpotGridFix fix = SpotGridPosition(source, spot.call);
    if (fix.valid) {
      place.source = source;
      place.position = fix.position;
      place.symbol = fix.symbol;
      place.morse_locator = fix.morse;
      return place;
    }
  }
  place.source = kByCall;
  place.by_prefix = true;
  return place;
}

SpotPlacement PlaceSpot(std::string_view info, const SpotFields& spot, const DxPrefixTable& table,
                        SpreadDraws draws) {
  SpotPlacement place = PlaceSpotByLocator(info, spot);
  if (place.by_prefix) place.position = LookupDxPrefix(table, DxPrefixKey(spot.call), draws);
  return place;
}

std::string SpotMorse(std::string_view info, const SpotFields& spot, bool with_frequency) {
  std::string text = Mid(info, kSpotCallAt, 6);
  if (with_frequency) text += " AT" + spot.frequency;
  return text;
}

std::string ClusterPlotLine(std::string_view call, std::string_view source, std::string_view position,
                            std::string_view comment) {
  // The columns hold only if source has 8 characters and position 18: they fill 11-18 and 19-36,
  // and the comment starts at 37.
  return Left(PaddedCall(call) + " " + std::string(source) + std::string(position) + std::string(comment),
              kRecordWidth);
}

std::string PaddedCall(std::string_view call) { return Left(std::string(call) + std::string(kCallWidth, ' '), kCallWidth); }

std::string UserLineCall(std::string_view info) {
  const int blank = Instr(17, info, " ");
  return blank > 0 ? Mid(info, 16, blank - 16) : Mid(info, 16);
}

std::string LocationRecord(std::string_view pending_user, std::string_view info) {
  if (pending_user.empty() || pending_user == kNoPendingUser) return "";
  const int lat_deg = DigitsAt(info, 16, 2);
  const int lat_min = DigitsAt(info, 19, 2);
  // The longitude is found from this blank. For "42 21 N  71 03 W" starting at 16, b is 21, N is
  // at 22, " 71" at 24-26 and "03" at 28-29; b2 is 30 and W is at 31.
  const int b = Instr(19, info, " ");
  if (b < 1) return "";
  const int lon_deg = DigitsAt(info, b + 3, 3);
  const int lon_min = DigitsAt(info, b + 7, 2);
  const int b2 = Instr(b + 7, info, " ");
  const std::string ns = textutil::Ucase(Mid(info, b + 1, 1));
  const std::string ew = b2 > 0 ? textutil::Ucase(Mid(info, b2 + 1, 1)) : "";
  if (lat_deg < 0 || lat_min < 0 || lon_deg < 0 || lon_min < 0) return "";
  if (lat_deg > 90 || lon_deg > 180 || lat_min > 59 || lon_min > 59) return "";
  if ((ns != "N" && ns != "S") || (ew != "E" && ew != "W")) return "";
  char position[64];
  // Zero padding and blanks in place of decimals keep this at 18 characters: "4221.  N/07103.  W".
  std::snprintf(position, sizeof position, "%02d%02d.  %s/%03d%02d.  %s", lat_deg, lat_min, ns.c_str(), lon_deg,
                lon_min, ew.c_str());
  return Left(PaddedCall(pending_user) + " " + kDxBase + position + kDxBaseNote, kRecordWidth);
}

}  // namespace kivu::dx
