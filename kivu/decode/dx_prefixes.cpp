/*
 * Parses the comma-separated prefix table and turns a spotted call into an approximate position
 * text. The reader keeps the entries read before a problem and records the first problem in the
 * table itself. For a lookup, DxPrefixKey folds the call into a table key, DrawSpread supplies two
 * random numbers, and LookupDxPrefix scans the entries and formats the shifted point. That scan
 * relies on ascending order, which the reader checks but does not enforce.
 */
#include "kivu/decode/dx_prefixes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "shared/platform/error_numbers.h"
#include "shared/platform/random.h"
#include "shared/text/basic.h"

namespace kivu::dx {
namespace {

using textutil::Left;

constexpr int kPrefixWidth = 3;
constexpr int kMaxDegrees = 360;  // a point further off is no point

// Items of a comma-separated text file as BASIC's INPUT # reads them: blanks
// before an item skipped, a quoted item taken to its closing quote, an
// unquoted one to the next comma or line end with trailing blanks cut.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}

  std::optional<std::string> next() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    if (at_ >= text_.size()) return std::nullopt;
    std::string item;
    if (text_[at_] == '"') {
      const std::size_t close = text_.find('"', at_ + 1);
      const std::size_t end = close == std::string_view::npos ? text_.size() : close;
      item = std::string(text_.substr(at_ + 1, end - at_ - 1));
      // Without a closing quote the item runs to the end of the text, and at_ must stop there
      // instead of stepping past it.
      at_ = end == text_.size() ? end : end + 1;
      while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    } else {
      const std::size_t end = text_.find_first_of(",\r\n", at_);
      item = textutil::Rtrim(text_.substr(at_, end == std::string_view::npos ? end : end - at_));
      at_ = end == std::string_view::npos ? text_.size() : end;
    }
    skip_separator();
    return item;
  }

 private:
  // Takes one comma or a whole run of line ends, not both: empty lines between entries vanish,
  // while two commas in a row give an empty item, which WholeDegrees refuses.
  void skip_separator() {
    if (at_ < text_.size() && text_[at_] == ',') {
      ++at_;
      return;
    }
    while (at_ < text_.size() && (text_[at_] == '\r' || text_[at_] == '\n')) ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::optional<int> WholeDegrees(const std::optional<std::string>& item) {
  if (!item) return std::nullopt;
  const std::string text = textutil::Trim(*item);
  // Exponents and words are refused before Val sees them, so "1E2" is no coordinate.
  if (text.empty() || text.find_first_not_of("+-0123456789.") != std::string::npos) return std::nullopt;
  const double value = textutil::Val(text);
  // The bound comes before Cint, so the value converted is small enough for an int.
  if (!std::isfinite(value) || std::fabs(value) > kMaxDegrees) return std::nullopt;
  return textutil::Cint(value);
}

std::string Padded(std::string_view prefix) {
  return Left(std::string(prefix) + "   ", kPrefixWidth);
}

void Report(DxPrefixTable& table, PrefixTableProblem problem, int entry, std::string message) {
  if (table.problem != PrefixTableProblem::kNone) return;  // the first one is told
  table.problem = problem;
  table.problem_entry = entry;
  table.message = std::string(kDxPrefixFile) + ": " + message;
}

// Degrees and minutes of whole degrees, hundredths blank: "4200   N".
std::string Coordinate(int degrees, int width, char positive, char negative) {
  char text[16];
  // The sign is carried by the letter alone, and 0 takes the positive one.
  std::snprintf(text, sizeof text, "%0*d00   %c", width, std::abs(degrees), degrees < 0 ? negative : positive);
  return text;
}

bool Within(std::string_view key, const char* low, const char* high) { return key >= low && key <= high; }

}  // namespace

DxPrefixTable ReadDxPrefixTable(std::string_view text) {
  DxPrefixTable table;
  ItemReader items(text);
  for (int entry = 1;; ++entry) {
    const std::optional<std::string> prefix = items.next();
    if (!prefix) {
      Report(table, PrefixTableProblem::kNoEnd, entry, "no \"END\" entry");
      // Set even when Report has kept an earlier message about an unsorted entry.
      table.error_number = platform::kInputPastEnd;
      return table;
    }
    // Two statements, so that latitude is read before longitude. A text that stops inside an entry
    // ends up as kBadEntry, not kNoEnd.
    const std::optional<int> lat = WholeDegrees(items.next());
    const std::optional<int> lon = WholeDegrees(items.next());
    if (!lat || !lon) {
      Report(table, PrefixTableProblem::kBadEntry, entry, "entry " + std::to_string(entry) + " is not prefix, latitude, longitude");
      return table;
    }
    // Tested before the append, so the table cannot grow past its limit; an "END" arriving at a
    // full table is refused too.
    if (static_cast<int>(table.entries.size()) == kMaxDxPrefixes) {
      Report(table, PrefixTableProblem::kTooMany, entry, "more than 450 entries; the rest is not read");
      return table;
    }
    DxPrefix read{Padded(*prefix), *lat, *lon};
    const bool end = read.prefix == "END";
    // "END" may stand out of order because it closes the table. Other unsorted entries are
    // reported but still stored, and reading goes on.
    if (!end && !table.entries.empty() && read.prefix < table.entries.back().prefix)
      Report(table, PrefixTableProblem::kUnsorted, entry,
             "entry " + std::to_string(entry) + " (\"" + read.prefix + "\") is out of text order");
    table.entries.push_back(std::move(read));
    if (end) return table;
  }
}

DxPrefixTable MissingDxPrefixTable() {
  DxPrefixTable table;
  Report(table, PrefixTableProblem::kMissing, 0, "missing: DX spots are placed by locator only");
  table.error_number = platform::kFileNotFound;
  return table;
}

std::string DxPrefixKey(std::string_view call) {
  const std::string key = Left(std::string(call) + "   ", kPrefixWidth);
  // The padding makes key[1] and key[2] exist even for an empty call. "WB4" gives d = 4 from the
  // third character, "K1A" gives 1 from the second.
  const char d = key[2] >= '0' && key[2] <= '9' ? key[2] : key[1];
  if (Within(key, "VA ", "VEZ")) return std::string("*") + d + ",";
  // The bounds lean on character order: "/" sorts just below "0", so "K1A" is inside its range,
  // while ":" sorts just above "9", which leaves calls such as "A41" outside.
  if (Within(key, "A: ", "AG ") || Within(key, "K/ ", "KG ") || Within(key, "N/ ", "NG ") ||
      Within(key, "W/ ", "WG "))
    return std::string("#") + d + ",";
  return key;
}

SpreadDraws DrawSpread(platform::Random& random, float timer_s) {
  SpreadDraws draws;
  draws.r1 = random.rnd();
  // r1 continues the sequence already running and r2 follows the re-seeding, so swapping these
  // steps changes both draws.
  random.randomize_from_timer(timer_s);
  draws.r2 = random.rnd();
  return draws;
}

std::string LookupDxPrefix(const DxPrefixTable& table, std::string_view key, SpreadDraws draws) {
  const std::string wanted = Left(textutil::Ucase(key), kPrefixWidth);
  const DxPrefix* found = nullptr;
  for (const DxPrefix& entry : table.entries) {
    // Equal entries do not stop the scan, so the last of several duplicates wins.
    if (entry.prefix > wanted) break;
    found = &entry;
  }
  // The table's own point is tested, before the spread; a shift that lands on 0 still gives a
  // position.
  if (found == nullptr || found->lat_deg == 0 || found->lon_deg == 0) return "";
  // As every position text: latitude held to the poles, longitude wrapped to -180..180.
  int lat_deg = found->lat_deg + static_cast<int>(std::floor(draws.r1 * 5 - 2));
  // floor keeps the seven steps equally likely: r2 = 0.1 gives -2.3 and so -3, where a plain cast
  // would give -2 and favour 0.
  int lon_deg = found->lon_deg + static_cast<int>(std::floor(draws.r2 * 7 - 3));
  lat_deg = std::max(-90, std::min(90, lat_deg));
  // The remainder of a negative number is negative, hence the added 360. A longitude of 182
  // becomes -178 and prints as "17800   E".
  lon_deg = ((lon_deg % 360) + 360) % 360;
  if (lon_deg > 180) lon_deg -= 360;
  return Coordinate(lat_deg, 2, 'N', 'S') + "/" + Coordinate(lon_deg, 3, 'W', 'E');
}

}  // namespace kivu::dx
