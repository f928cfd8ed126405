// The dispatch of an accepted packet to its decoder, by its information
// field (Type1, Type2 ... its first characters):
//   information position 46-47 "Z "    a DX-cluster message line
//   compressed mobile ("`" and kin)    tok_e.cpp, then on as a position report
//   ?KIVU? ?WX? !KIVU Ping! raw wx     control_packets.cpp, decoding ends
//   destination "ID..."                an identification, counted this
//                                      hour; a new station's goes on
//   ":" addressee(9) ":"  (new form)   messages.cpp
//   addressee(9) ":" (old form: information characters 7-9 blank, or a
//     "-" among characters 4-7)        a message too
//   ")" item, ";" object               rewritten (kivu/decode/object.cpp),
//                                      then a report
//   "$" NMEA, "_" positionless weather from a known station, else a
//   position report (position_report.cpp) and the status store.
// A compressed position is read as its text report once the control packets
// have had their turn; a kill of an object or item from the station that
// placed it marks its record killed (kind "-").
// Quirks: a kill of an object never heard is only labelled "Kld:"; a
// station first heard with "_" at information position 10 is not added to
// the lists ("_" becomes "-"); control characters become blanks once the
// raw-byte forms have been read.
#include "kivu/station/dispatch.h"

#include "kivu/decode/decode.h"
#include "kivu/decode/object.h"
#include "kivu/decode/object_kill.h"
#include "kivu/station/dx_cluster.h"
#include "kivu/station/gps_input.h"
#include "kivu/station/not_yet_built.h"
#include "kivu/station/messages.h"
#include "kivu/model/station.h"
#include "kivu/station/position_report.h"
#include "kivu/station/control_packets.h"
#include "kivu/station/tok_e.h"
#include "kivu/station/weather_reports.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

using textutil::Instr;
using textutil::Left;
using textutil::Mid;


void Apply(PacketLine& pkt, const DecoderResult& result) {
  if (!result.BottomLabel.empty()) pkt.BottomLabel = result.BottomLabel;
  if (!result.StoreStatus) pkt.StoreStatus = false;
  if (!result.StatusText.empty()) pkt.StatusText = result.StatusText;
  if (result.PlotLine.empty()) return;
  pkt.PlotLine = result.PlotLine;
  pkt.PlotRequest = pkt.PlotRequest || result.PlotRequest;
  if (result.CurPos >= 0) pkt.CurPos = result.CurPos;
}

// A compressed mobile report: rewritten as a position report; its status
// text goes to TrafficLog unless the last line already holds it.
void CompressedMobile(Station& st, PacketLine& pkt) {
  Route(st, "DecodeTok", pkt.line);
  const std::string text = DecodeTok(st, Mid(pkt.line, pkt.GtPos + 2, 6), &pkt.line, pkt.InfoPos, pkt.SrcCall);
  pkt.TakeTypes();
  if (text.empty()) return;
  const StationTables& t = st.tables;
  const std::string last = t.TrafficCount > 0 ? t.TrafficLog[static_cast<std::size_t>(t.TrafficCount)].cols(18, 42)
                                              : std::string();
  if (Left(text + textutil::Space(25), 25) == last) return;
  AddTraffic(st, pkt.SrcCall + " " + st.stamps.LocalStampSp + textutil::BlankControls(text));
}

// From here on the packet is stored and may be sent again (a query answer
// passes stored records to the TNC): its control characters become blanks.
// The compressed forms above read raw bytes, so they come first.
void DropControls(PacketLine& pkt) {
  if (!textutil::HasControl(pkt.line)) return;
  pkt.line = textutil::BlankControls(pkt.line);
  pkt.TakeTypes();
}

// The SpaceAuto watch: the first digipeater of the path in force was heard.
void NoteFirstDigipeater(Station& st, const PacketLine& pkt) {
  std::string first = Mid(st.link.PathInForce, 6);
  for (const char* mark : {"/", ","}) {
    const int at = Instr(first, mark);
    if (at > 0) first = Left(first, at - 1);
  }
  if (first.size() > 1 && textutil::Rtrim(pkt.SrcCall) == first) st.decode.FirstDigiHeardTime = st.platform.clock.timer();
}

// The station in LatestList (added when new), its header in DigiList and
// this hour's count.  A station first heard with "_" at information position
// 10 is not added.
void NoteStation(Station& st, PacketLine& pkt, bool had_underscore) {
  StationTables& t = st.tables;
  const bool dx = st.settings.DxClusterMode;
  pkt.CurLatest = FindLatest(t, pkt.SrcCall);
  if (pkt.CurLatest < 0) {
    if (had_underscore) return;
    pkt.CurLatest = AddLatest(t, pkt.SrcCall, "NEW", st.stamps.LocalStampSp, dx);
    pkt.BottomLabel = "Add:";
  }
  if (!dx) {
    Line80& digi = t.DigiList[static_cast<std::size_t>(pkt.CurLatest)];
    digi.setCols(2, 80, Left(pkt.line, pkt.InfoPos) + textutil::Space(30));
    const int star = Instr(pkt.line, "*");
    if (star == 0 || star < pkt.GtPos) digi.setCol(1, '*');
  }
  if (pkt.CurLatest >= 1) CountHeard(t, pkt.CurLatest);
}

// A kill from the station that placed the object or item: its record is
// redrawn as killed (kind "-"); true when the kill was taken so.  Any other
// kill goes on as before.
bool OwnerKill(Station& st, PacketLine& pkt) {
  const std::optional<HeardKill> kill = ReadKill(pkt.Info());
  if (!kill) return false;
  const int slot = FindPos(st.tables, kill->name);
  if (slot < 1) return false;
  const Line80& record = st.tables.PosList[static_cast<std::size_t>(slot)];
  const std::string placed_by = record.cols(76, 80);
  if (JudgeKill(KillTarget{record.col(11), placed_by}, pkt.SrcCall) != KillVerdict::kMarkKilled) return false;
  Line80 killed = record;
  killed.setCol(11, kKilledKind);
  pkt.BottomLabel = "Kld:";
  pkt.CurPos = slot;
  pkt.PlotLine = killed.text();
  pkt.PlotRequest = true;
  return true;
}

// Items and objects; false when a killed object is unknown here ("Kld:"), or
// killed by the station that placed it.
bool ObjectStep(Station& st, PacketLine& pkt) {
  if (OwnerKill(st, pkt)) return false;
  const ObjectState state = RewriteItemOrObject(pkt, st.stamps.ZuluStamp);
  if (state == ObjectState::kNone) return true;
  pkt.CurPos = FindPos(st.tables, pkt.SrcCall);
  if (state == ObjectState::kKilled && pkt.CurPos < 0) {
    pkt.BottomLabel = "Kld:";
    return false;
  }
  return true;
}

// A report: NMEA, positionless weather, or the position decoder with the
// cluster decoder and the status store after it.
void DecodeReport(Station& st, PacketLine& pkt) {
  st.errors.TraceText = "report";
  if (!ObjectStep(st, pkt)) return;
  DecoderResult result;
  if (!pkt.IsObject && pkt.Type1 == "$") {
    Route(st, "DecodeNmea", pkt.line);
    DecodeNmea(st, pkt.line, pkt.InfoPos, pkt.SrcCall, &result);
    Apply(pkt, result);
    return;
  }
  if (!pkt.IsObject && pkt.Type1 == "_" && pkt.CurPos >= 1) {
    Route(st, "DecodePositionlessWeather", pkt.line);
    DecodePositionlessWeather(st, pkt.line, pkt.InfoPos, &result);
    Apply(pkt, result);
    return;
  }
  pkt.BottomLabel = "KIV:";
  Route(st, "DecodePosition", pkt.line);
  DecodePosition(st, pkt.line, pkt.InfoPos, pkt.SrcCall, &result);
  Apply(pkt, result);
  if (st.settings.DxClusterMode) {
    std::string info = pkt.Info();
    DecoderResult cluster;
    Route(st, "DecodeCluster", pkt.line);
    DecodeCluster(st, pkt.line, pkt.InfoPos, &info, pkt.Path, &cluster);
    Apply(pkt, cluster);
  }
  st.errors.TraceText = "doltst";
  StoreStatus(st, pkt);
}

// Messages in the new form (":" + addressee (9) + ":") or the old ones.
bool MessageStep(Station& st, PacketLine& pkt) {
  const std::string info = pkt.Info();
  int start = pkt.InfoPos;
  const bool new_form = Mid(info, 1, 1) == ":" && Mid(info, 11, 1) == ":";
  if (new_form) ++start;
  const int dash = Instr(start + 4, pkt.line, "-");
  const bool old_form = Mid(pkt.line, start + 7, 3) == "   " || (dash > 0 && dash < start + 8);
  if (pkt.DestHead == "ID") {
    ++st.periodic.IdsThisHour;
    const bool is_new = pkt.CurLatest >= 0 &&
                        textutil::Right(st.tables.LatestList[static_cast<std::size_t>(pkt.CurLatest)].trimmed(), 3) == "NEW";
    if (!is_new) {
      pkt.BottomLabel = "ID: ";
      return true;
    }
  }
  if (Mid(pkt.line, start + 10, 1) != ":" || !(new_form || old_form)) return false;
  pkt.BottomLabel = "Msg:";
  Route(st, "DecodeMessage", pkt.line);
  DecoderResult result;
  DecodeMessage(st, pkt.line, start, pkt.SrcCall, &result);
  Apply(pkt, result);
  return true;
}

void DecodeAccepted(Station& st, PacketLine& pkt) {
  NoteFirstDigipeater(st, pkt);
  const std::size_t at10 = static_cast<std::size_t>(pkt.InfoPos + 10 - 1);
  const bool had_underscore = at10 < pkt.line.size() && pkt.line[at10] == '_';
  if (had_underscore) pkt.line[at10] = '-';
  NoteStation(st, pkt, had_underscore);
  if (MessageStep(st, pkt)) return;
  DecodeReport(st, pkt);
}

}  // namespace

void Route(Station& st, const std::string& decoder, const std::string& line) {
  if (st.decode.OnRoute) st.decode.OnRoute(decoder, line);
}

void DispatchPacket(Station& st, PacketLine& pkt) {
  if (Mid(pkt.Info(), 46, 2) == "Z ") {
    Route(st, "CheckDxMsgLine", pkt.line);
    CheckDxMsgLine(st, pkt.line, pkt.InfoPos);
    pkt.Accept = 0;
    return;
  }
  pkt.CurPos = FindPos(st.tables, pkt.SrcCall);
  pkt.TakeTypes();
  if (st.settings.ArnavMode && pkt.Type1 == "\x02") {
    Route(st, "DecodeArnav", pkt.line);
    st.link.FollowUpLine = DecodeArnav(st, &pkt.line, pkt.InfoPos);
    pkt.TakeTypes();
  }
  if (pkt.Accept == kAcceptCompressed) CompressedMobile(st, pkt);
  DropControls(pkt);
  if (ControlPacket(st, pkt)) return;
  ExpandCompressed(pkt);
  DecodeAccepted(st, pkt);
}

}  // namespace kivu
