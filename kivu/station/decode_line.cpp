// One line from the TNC: decoded without side effects (kivu/decode/decode.h,
// where the forms of the lines are told), then what decoding found applied
// to the station in order (kivu/station/apply_decoded.h).
#include "kivu/station/decode_line.h"

#include "kivu/decode/packet_line.h"
#include "kivu/model/station.h"
#include "kivu/station/apply_decoded.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

constexpr int kEchoColumn = 6;
constexpr int kLastEchoColumn = 79;
constexpr const char* kJunkNote = "Embedded Ctrl-Chars.  Packet not displayed";

bool ScreenQuiet(const Station& st) { return st.screen.Dozing || st.screen.CurrentPage == Page::kView; }

}  // namespace

void EchoOnBottomRow(Station& st, const std::string& text) {
  if (ScreenQuiet(st)) return;
  constexpr int kWidth = kLastEchoColumn - kEchoColumn + 1;
  std::string shown = text;
  if (st.settings.JunkFilter != 0) {
    for (char c : text) {
      if (static_cast<unsigned char>(c) < ' ') {
        shown = kJunkNote;
        break;
      }
    }
  }
  platform::Screen& s = *st.platform.screen;
  s.locate(st.screen.Lines, kEchoColumn);
  s.print(textutil::Left(shown + textutil::Space(kWidth), kWidth));
}

void DecodeLine(Station& st, const std::string& line) {
  st.errors.TraceText = "In DoRcvPkt";
  st.decode.LastLabel = PacketLine{}.BottomLabel;
  ApplyDecoded(st, Decode(line, DecodeContextOf(st)));
}

}  // namespace kivu
