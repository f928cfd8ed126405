#pragma once
// A station's latest text judged without the station: the record it gives,
// whether it only repeats the stored one, and whether it is a status for the
// traffic log (kivu/decode/status.cpp shows the columns).
#include <string>
#include <string_view>

#include "kivu/decode/packet_line.h"
#include "shared/text/inline_text.h"

namespace kivu {

struct StatusContext {
  std::string_view local_stamp_sp;  // the local DDHHMM + blank (read while the status is decoded)
  bool every_text = false;     // space or meteor-scatter mode: every text is a status, the whole line kept
  bool other_filter = true;    // unknown destinations are refused; off: every text goes to the traffic log
  bool dx_cluster = false;     // DX-cluster mode: no traffic log
};

struct StatusHeard {
  textutil::InlineText<80> record;  // the new LatestList record: call, blank, stamp, text
  bool repeat = false;       // the stored record already ends with the text: only its time is new
  bool to_traffic = false;   // a new status for TrafficLog
  bool whole_line = false;   // TrafficLog gets the whole monitor line, else the new record
};

// The status of pkt (pkt.StatusText when a decoder gave one, else its
// information field) against stored, the station's LatestList record as it
// stands (its trailing blanks removed).
StatusHeard DecodeStatus(const PacketLine& pkt, std::string_view stored, const StatusContext& ctx);

}  // namespace kivu
