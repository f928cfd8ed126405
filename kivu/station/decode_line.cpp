// One line from the TNC: decoded without side effects (kivu/decode/decode.h,
// where the forms of the lines are told), then what decoding found applied
// to the station in order (kivu/station/apply_decoded.h, which also echoes
// the line on the bottom row).
#include "kivu/station/decode_line.h"

#include "kivu/decode/packet_line.h"
#include "kivu/model/station.h"
#include "kivu/station/apply_decoded.h"

namespace kivu {

namespace {

// One context and output kept for every line, so that their event list and
// strings keep their storage; a line decoded while another is being applied
// gets its own.
struct KeptOutput {
  DecodeContext context;
  DecodeOutput out;
  bool in_use = false;
};

}  // namespace

void DecodeLine(Station& st, const std::string& line) {
  st.errors.TraceText = "In DoRcvPkt";
  st.decode.LastLabel = PacketLine::kFreshLabel;
  thread_local KeptOutput kept;
  if (kept.in_use) {
    DecodeOutput out = Decode(line, DecodeContextOf(st));
    ApplyDecoded(st, out);
    return;
  }
  kept.in_use = true;
  struct Release {
    bool& in_use;
    ~Release() { in_use = false; }
  } release{kept.in_use};
  FillDecodeContext(st, kept.context);
  Decode(line, kept.context, kept.out);
  ApplyDecoded(st, kept.out);
}

}  // namespace kivu
