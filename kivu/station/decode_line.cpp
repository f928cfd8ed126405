// One line from the TNC: decoded without side effects (kivu/decode/decode.h,
// where the forms of the lines are told), then what decoding found applied
// to the station in order (kivu/station/apply_decoded.h, which also echoes
// the line on the bottom row).
#include "kivu/station/decode_line.h"

#include "kivu/decode/packet_line.h"
#include "kivu/model/station.h"
#include "kivu/station/apply_decoded.h"

namespace kivu {

void DecodeLine(Station& st, const std::string& line) {
  st.errors.TraceText = "In DoRcvPkt";
  st.decode.LastLabel = PacketLine{}.BottomLabel;
  ApplyDecoded(st, Decode(line, DecodeContextOf(st)));
}

}  // namespace kivu
