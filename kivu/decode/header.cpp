// The monitor header of a packet, split and judged.
//
//   KB1ABC>KIVU,RELAY*,WIDE:>Net tonight 8pm
//   1-6    source call (SrcCall, blank-padded to 9; a trailing "*" dropped);
//          GtPos 6, the source's length: the ">" must stand at 4..11
//   8-11   destination (Destination "KIVU", DestHead "KI"): up to a "," or
//          "/" at most 12 places after the ">", else up to the ":"
//   8-23   the path (Path), destination and digipeaters; a "*" marks one
//          that has repeated the packet
//   24     the first ":" from position 7 on (InfoPos); the information
//          field follows and must be at least 3 characters long
// Accepted (label "KIV") when the destination starts with one of the known
// heads below, the other-destination filter is off, or the information
// starts with "]"; the special, alternate-net and game modes take only their
// own traffic.
// Quirks: an AEA TNC (TncType -1) writes ">" between all calls
// ("KB3AEA>RELAY*>KIVU:..."; the destination is the call after the last
// ">"); in space and meteor-scatter modes a short information field is
// taken; the own call coming back is the own packet heard, in space mode
// after a digipeater the success being waited for; a destination equal to
// the own call is an old-style message, one starting "DGPS" differential
// corrections for the GPS.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "kivu/decode/decode.h"
#include "shared/text/basic.h"
#include "shared/text/inline_text.h"
#include "shared/text/safe_text.h"

namespace kivu {

using namespace std::string_view_literals;
namespace {

using textutil::Instr;
using textutil::LeftView;
using textutil::MidView;

constexpr std::array<std::string_view, 14> kKnownDestinations = {
    "KI", "BE", "MA", "ID", "CQ", "DF", "SK", "QS", "GP", "WX", "SP", "TE", "DR", "QT"};

// The known heads as one bit per second letter for each first letter.
constexpr std::array<std::uint32_t, 26> kKnownSeconds = [] {
  std::array<std::uint32_t, 26> seconds{};
  for (std::string_view head : kKnownDestinations) seconds[head[0] - 'A'] |= 1u << (head[1] - 'A');
  return seconds;
}();

bool KnownHead(char first, char second) {
  if (first < 'A' || first > 'Z' || second < 'A' || second > 'Z') return false;
  return (kKnownSeconds[first - 'A'] >> (second - 'A') & 1u) != 0;
}

constexpr int kDestinationSearch = 12;  // the destination ends at a "," or "/" this close to the ">"

// The AEA form writes ">" between all the calls: the destination is the call
// after the last ">" before the ":".
int AeaGtPos(const std::string& line, int gt_pos, int info_pos) {
  int gt = gt_pos + 1;
  for (;;) {
    const int next = Instr(gt + 3, line, ">");
    if (next == 0 || next >= info_pos) return gt - 1;
    gt = next;
  }
}

void SplitDestination(PacketLine& pkt) {
  const std::string& line = pkt.line;
  const int j = pkt.GtPos;
  const int k = pkt.InfoPos;
  // The first "," or "/" from position j + 4 that stands within the search
  // window and before the ":"; the destination ends there, else at the ":".
  int end = k;
  const int last = std::min({j + 1 + kDestinationSearch, k - 1, static_cast<int>(line.size())});
  for (int at = j + 4; at <= last; ++at) {
    const char c = line[static_cast<std::size_t>(at - 1)];
    if (c == ',' || c == '/') {
      end = at;
      break;
    }
  }
  pkt.Path.assign(MidView(line, j + 2, k - j - 2));
  pkt.DestLength = static_cast<int>(MidView(line, j + 2, end - j - 2).size());  // the destination starts the path
}

// The rare packets that give an event are told apart from the common path,
// so that it keeps its registers to itself.
[[gnu::noinline]] int GameMoveHeard(const PacketLine& pkt, std::vector<DecodeEvent>* events) {
  if (pkt.DestHead() != "GA") return 0;
  events->push_back(GameMove{textutil::FixInt(textutil::Val(MidView(pkt.InfoView(), 34, 4)))});
  return 1;
}

[[gnu::noinline]] void OwnPacketBack(const HeaderContext& ctx, PacketLine& pkt, std::vector<DecodeEvent>* events) {
  pkt.BottomLabel = "My:"sv;
  const int star = Instr(pkt.line, "*");
  const int j = pkt.GtPos;
  events->push_back(OwnPacketHeard{pkt.line, ctx.space_mode && j + 2 < star && star < pkt.InfoPos});
}

[[gnu::noinline]] void ToOwnCall(PacketLine& pkt, std::vector<DecodeEvent>* events) {
  events->push_back(MessageToOwnCall{pkt.line, textutil::BlankControls(LeftView(pkt.InfoView(), 67)), pkt.SrcCall});
}

[[gnu::noinline]] void DgpsHeard(PacketLine& pkt, std::vector<DecodeEvent>* events) {
  pkt.BottomLabel = "DGPS"sv;
  events->push_back(DgpsCorrections{pkt.Info()});
  if (MidView(pkt.InfoView(), 20, 1) == ".") pkt.Accept = 1;
}

// The acceptance rules after the destination is known: the special, alternate
// and game modes accept only their own traffic; otherwise a known destination,
// an open filter or the space and meteor modes accept.
int AcceptBy(const HeaderContext& ctx, const PacketLine& pkt, std::vector<DecodeEvent>* events) {
  const std::string_view info = pkt.InfoView();
  if (ctx.special_mode) {
    return pkt.Destination().starts_with("SPCL") || textutil::Ucase(MidView(info, 10, 4)) == ":ACK";
  }
  if (!ctx.alt_net_to.empty()) return pkt.Destination().starts_with(ctx.alt_net_to);
  if (ctx.game_mode) return GameMoveHeard(pkt, events);
  if (pkt.DestHead().size() == 2 && KnownHead(pkt.DestHead()[0], pkt.DestHead()[1])) return 1;
  const bool open = ctx.space_mode || ctx.meteor_scatter || !ctx.other_filter;
  return open || info.starts_with("]");
}

// The compressed mobile forms, known by the code of the first information character.
void RecogniseCompressed(PacketLine& pkt) {
  const std::string_view info = pkt.InfoView();
  if (info.empty()) return;
  switch (static_cast<unsigned char>(info[0])) {
    case 29: pkt.BottomLabel = "Tok-b"sv; break;
    case 96: pkt.BottomLabel = "Tok-E"sv; break;
    case 28: pkt.BottomLabel = "Old-b"sv; break;
    case 39: pkt.BottomLabel = "Old-E"sv; break;
    default: return;
  }
  pkt.Accept = kAcceptCompressed;
}

// The source call, the direct-only filter and the own-packet test; false
// when the line is rejected there.
bool SplitSource(const HeaderContext& ctx, PacketLine& pkt, std::vector<DecodeEvent>* events) {
  const std::string& line = pkt.line;
  pkt.GtPos = Instr(4, line, ">") - 1;
  const int j = pkt.GtPos;
  if (j < 3 || j > 10) {
    pkt.BottomLabel = "No>:"sv;
    return false;
  }
  pkt.InfoPos = Instr(7, line, ":");
  // The first "*" of the line: only the direct-only filter and a packet of
  // our own read it.
  if (ctx.direct_only && Instr(line, "*") > j) {
    pkt.BottomLabel = "Via?"sv;
    return false;
  }
  std::string_view source = LeftView(line, j);
  if (source.back() == '*') source.remove_suffix(1);
  if (!textutil::IsStationCall(source)) {  // control or 8-bit bytes are no call sign
    pkt.BottomLabel = "No>:"sv;
    return false;
  }
  char call9[9];  // blank-padded in place: one assignment
  std::memset(call9, ' ', sizeof call9);
  textutil::CopyChars(call9, source.data(), std::min(source.size(), sizeof call9));
  pkt.SrcCall.assign(call9, sizeof call9);
  const bool own = ctx.own_call9.size() == sizeof call9 && std::memcmp(call9, ctx.own_call9.data(), sizeof call9) == 0;
  if (own && ctx.net_normal) {
    OwnPacketBack(ctx, pkt, events);
    return false;
  }
  return true;
}

bool HeaderShapeOk(const HeaderContext& ctx, const PacketLine& pkt) {
  const int j = pkt.GtPos;
  const int k = pkt.InfoPos;
  const int length = static_cast<int>(pkt.line.size());
  if (k < 7 || k < j + 3) return false;
  const bool short_allowed = ctx.meteor_scatter || ctx.space_mode;
  return short_allowed || k <= length - 3;
}

// A destination equal to the own call makes the packet an old-style message
// to the operator; "DGPS" carries differential corrections (accepted when
// information position 20 holds a "."). Neither ends the work.
void DestinationActsEarly(const HeaderContext& ctx, PacketLine& pkt, std::vector<DecodeEvent>* events) {
  if (!pkt.Destination().empty() && pkt.Destination() == textutil::RtrimView(ctx.own_call9)) ToOwnCall(pkt, events);
  if (pkt.Destination().starts_with("DGPS")) DgpsHeard(pkt, events);
}

}  // namespace

void DecodeHeader(PacketLine& pkt, const HeaderContext& ctx, std::vector<DecodeEvent>* events) {
  pkt.Accept = 0;
  pkt.BottomLabel = "To?"sv;
  if (!SplitSource(ctx, pkt, events)) return;
  if (!HeaderShapeOk(ctx, pkt)) {
    pkt.BottomLabel = "Hdr?"sv;
    return;
  }
  if (ctx.gate_filter && Instr(pkt.GtPos, pkt.line, "GATE") > 0) {
    pkt.BottomLabel = "GFL*"sv;
    return;
  }
  if (ctx.aea_tnc) pkt.GtPos = AeaGtPos(pkt.line, pkt.GtPos, pkt.InfoPos);
  SplitDestination(pkt);
  DestinationActsEarly(ctx, pkt, events);
  const bool only_own_net = ctx.special_mode || !ctx.alt_net_to.empty() || ctx.game_mode;
  if (AcceptBy(ctx, pkt, events)) {
    pkt.Accept = 1;
  } else if (only_own_net) {
    pkt.Accept = 0;
    return;
  }
  if (pkt.Accept != 0) pkt.BottomLabel = "KIV"sv;
  RecogniseCompressed(pkt);
}

}  // namespace kivu
