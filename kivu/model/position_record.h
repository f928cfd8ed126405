#pragma once
// A PosList record read by its columns, once, in one place.  The record keeps
// its 80-column storage (the backup file and the list pages show it as it
// stands); this is the typed view the map and the lists read it through.
//
//   KB1ABC    @221200z4230.00N/07115.00W>090/045 mobile on the road
//   1-9 call  10 flag  11 kind  12-18 stamp  19-26 latitude DDMM.mmN
//   27 symbol table  28-36 longitude DDDMM.mmW  37 symbol
//   38-44 "ddd/sss" course and speed when column 41 is "/" ("@" and "1" too:
//   "1" adds 1000 to the speed)
#include <optional>
#include <string>

#include "kivu/model/station_tables.h"

namespace kivu {

// Degrees, north and west positive.
struct LatLon {
  float lat = 0;
  float lon_west = 0;
};

// The latitude and longitude texts as the numbers they spell, DDMM.mm and
// DDDMM.mm, hemisphere aside: within one degree a change of 1 is a minute.
struct PositionText {
  float lat_ddmm = 0;
  float lon_dddmm = 0;
};

struct CourseSpeed {
  float course_deg = 0;
  float speed = 0;
};

class PositionRecord {
 public:
  explicit PositionRecord(const Line80& record) : rec_(record) {}

  std::string call() const { return rec_.cols(1, 9); }
  char flag() const { return rec_.col(10); }          // "T" tracked, "A" alarm
  char kind() const { return rec_.col(11); }
  std::string stamp() const { return rec_.cols(12, 18); }
  char symbol_table() const { return rec_.col(27); }
  char symbol() const { return rec_.col(37); }
  std::string symbol_code() const { return std::string{symbol_table(), symbol()}; }

  // The position as the map plots it: whatever numbers the columns hold (none
  // read as 0), south (column 26 "S") and east (column 36 "E") negative.
  LatLon plotted() const;
  // The position when both hemisphere letters stand in place, the digits and
  // points are there, the minutes are under 60 and the degrees in range.
  std::optional<LatLon> checked() const;
  // plotted(), when both hemisphere letters stand in place (the digits are
  // not checked).
  std::optional<LatLon> lettered() const;
  // Columns 19-25 and 28-35 read as numbers (none read as 0): what the
  // position filter compares.
  PositionText text_numbers() const;
  // The text after a course/speed field, columns 45-80, without trailing blanks.
  std::string_view text_from_45() const;
  // Course and speed when column 41 holds "/", "@" or "1"; a field holding a
  // "%" reads as 0.
  std::optional<CourseSpeed> course_speed() const;

 private:
  const Line80& rec_;
};

// The plotted position of record, which stands (or is about to stand) in
// PosList slot: read from its text only when its columns 19-36 differ from
// those the slot's numbers were last read from.  A slot outside PosList reads
// the record afresh.
LatLon PlottedPosition(StationTables& t, int slot, const Line80& record);

}  // namespace kivu
