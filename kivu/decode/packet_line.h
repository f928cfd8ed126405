#pragma once
// One received line as the decoder works on it: the monitor line itself and
// what the header split and the dispatch learn about it.  Made afresh for
// every line and dropped afterwards.
//
// Positions are 1-based as in the monitor line: the source is 1..GtPos, the
// ">" at GtPos + 1, the header's ":" at InfoPos and the information field
// from InfoPos + 1 on.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "shared/text/inline_text.h"

namespace kivu {

// Lines longer than this are not decoded.
inline constexpr std::size_t kLongestLine = 128;
// The longest bottom label: a line's own text may follow its tag ("ARN:" and
// the own call, "DUPE[n]" and the message).
inline constexpr std::size_t kLongestLabel = kLongestLine + 16;

// The first characters of the information field (at most 6), kept by value
// so that a rewrite of the line never leaves them dangling.
using InfoHead = textutil::InlineText<6>;

// What a decoder hands back to the dispatch.
struct DecoderResult {
  std::string PlotLine;      // a position record to store and draw; "" none
  int CurPos = -1;           // the PosList slot it goes into
  bool PlotRequest = false;  // the plot step is to draw it
  bool StoreStatus = true;   // the status store may keep the information field
  std::string StatusText;    // what the status store keeps; "" the information field
  std::string BottomLabel;   // "" leaves the label as it is
};

struct PacketLine {
  std::string line;                  // the monitor line, rewritten in place by some steps
  std::string SrcCall;               // the source, blank-padded to 9
  int GtPos = 0;                     // j: the position before the ">"
  int InfoPos = 0;                   // k: the position of the header's ":"
  textutil::InlineText<kLongestLine> Path;  // between the ">" and the ":"
  int DestLength = 0;                        // the destination call: the first DestLength characters of Path
  int Accept = 0;                    // 0 reject, 1 accept, 99 compressed mobile
  InfoHead Type1, Type2, Type4, Type6;     // the first 1, 2, 4, 6 information characters
  static constexpr std::string_view kFreshLabel = "Hrd:";
  textutil::InlineText<kLongestLabel> BottomLabel{kFreshLabel};
  int CurPos = -1;                   // slot in PosList, -1 absent
  int CurLatest = -1;                // slot in LatestList, -1 absent
  bool IsObject = false;             // rewritten as a packet from an object
  bool StoreStatus = true;           // the status store may keep the information field
  std::string StatusText;            // what the status store keeps; "" the information field
  std::string PlotLine;              // the position record built for plotting
  bool PlotRequest = false;

  std::string_view Destination() const { return Path.view().substr(0, static_cast<std::size_t>(DestLength)); }
  std::string_view DestHead() const { return Destination().substr(0, 2); }  // its first 2 characters

  // The information field (empty before the header is split).
  std::string Info() const;
  // The same as a view into line, for readers that keep nothing (valid until line changes).
  std::string_view InfoView() const {
    const auto from = static_cast<std::size_t>(InfoPos);
    return InfoPos > 0 && from < line.size() ? std::string_view(line).substr(from) : std::string_view();
  }
  // The Type texts taken from the information field as it now stands.
  void TakeTypes() {
    Type6.assign(InfoView().substr(0, 6));
    Type4 = Type6;  // the shorter ones are its beginnings
    Type4.resize(std::min<std::size_t>(Type6.size(), 4));
    Type2 = Type6;
    Type2.resize(std::min<std::size_t>(Type6.size(), 2));
    Type1 = Type6;
    Type1.resize(std::min<std::size_t>(Type6.size(), 1));
  }
  // Back to a fresh packet line, every field as above, the strings keeping
  // their storage (a field added here is reset there too).
  void Clear();

  bool operator==(const PacketLine&) const = default;
};

// The accepted compressed-mobile marker of Accept.
inline constexpr int kAcceptCompressed = 99;

}  // namespace kivu
