#pragma once
// Replays of a digitizer tablet: the records a tablet sends, at their times.
// A replay file holds one record a line, each optionally led by "@SECONDS "
// (seconds after the replay starts); a line without a time comes one second
// after the one before (the first at 1 s).  Empty lines and lines starting
// with "#" are skipped.  Each record is sent with a CR, as a tablet ends its
// records; a last line that has no line end in the file is sent without one
// (a tablet that stopped in the middle of a record).  Any other bytes are
// sent as they stand.  Used by the "tablet:" port and the tabletsim tool.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TabletRecord {
  double at_seconds = 0;
  std::string bytes;  // with its CR, unless the file stopped inside it
};

std::vector<TabletRecord> ParseTabletReplay(std::string_view text);

class TabletReplay {
 public:
  explicit TabletReplay(std::vector<TabletRecord> records) : records_(std::move(records)) {}
  // The bytes of every record due by elapsed seconds that was not given yet.
  std::string due(double elapsed_s);
  bool done() const { return next_ >= records_.size(); }
  std::size_t size() const { return records_.size(); }

 private:
  std::vector<TabletRecord> records_;
  std::size_t next_ = 0;
};

}  // namespace platform
