/*
 * Turns replay text into timed records and hands out their bytes as time passes. ParseTabletReplay
 * settles each record's time and line end once; due() then moves a cursor forward through the
 * list. Records stay in file order, so one with a late time holds back those behind it, even when
 * their own times are earlier.
 */
#include "shared/platform/tablet_replay.h"

#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// "@SECONDS " at the start of a line: the time, and the record after it.
bool TimeOf(std::string_view line, double* at_s, std::string_view* rest) {
  if (line.empty() || line[0] != '@') return false;
  const std::size_t blank = line.find(' ');
  const std::string number(line.substr(1, blank == std::string_view::npos ? std::string_view::npos : blank - 1));
  char* end = nullptr;
  const double value = std::strtod(number.c_str(), &end);
  // strtod also takes signs, "inf" and "nan", hence the tests. A line that fails them is sent as
  // an untimed record, "@" included.
  if (number.empty() || *end != '\0' || !std::isfinite(value) || value < 0) return false;
  *at_s = value;
  *rest = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  return true;
}

}  // namespace

std::vector<TabletRecord> ParseTabletReplay(std::string_view text) {
  std::vector<TabletRecord> records;
  double previous_s = 0;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const bool ended = newline != std::string_view::npos;
    std::string_view line = text.substr(0, ended ? newline : text.size());
    text.remove_prefix(ended ? newline + 1 : text.size());
    if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    // After "@5 A" a plain "B" falls due at 6 s.
    double at_s = previous_s + 1;
    std::string_view record = line;
    if (double timed_s = 0; TimeOf(line, &timed_s, &record)) at_s = timed_s;
    previous_s = at_s;
    records.push_back({at_s, std::string(record) + (ended ? "\r" : "")});
  }
  return records;
}

// The 1e-9 margin releases a record whose time elapsed_s misses only by rounding.
std::string TabletReplay::due(double elapsed_s) {
  std::string bytes;
  while (next_ < records_.size() && records_[next_].at_seconds <= elapsed_s + 1e-9) bytes += records_[next_++].bytes;
  return bytes;
}

}  // namespace platform
