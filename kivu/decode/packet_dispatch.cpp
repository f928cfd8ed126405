// The dispatch of an accepted packet told as steps (kivu/decode/packet_dispatch.h
// shows the forms).  What the dispatch reads of the tables (is the station
// listed, is it NEW, the record a kill names, the last traffic line) it reads
// from the context's tables as they stand before the line; the steps the
// station applies before a read within the same packet never change what is read.
#include "kivu/decode/packet_dispatch.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "kivu/decode/message.h"
#include "kivu/decode/object.h"
#include "kivu/decode/object_kill.h"
#include "kivu/decode/position_tail.h"
#include "kivu/decode/status.h"
#include "kivu/decode/tok_e.h"
#include "kivu/model/station_tables.h"
#include "shared/platform/clock.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {

using namespace std::string_view_literals;
namespace {

using textutil::Instr;
using textutil::Left;
using textutil::Mid;

using Events = std::vector<DecodeEvent>;

// What the steps already told change in what later steps read: the station
// added to LatestList, the source placed by a compressed report's alarm.
struct Told {
  bool station_added = false;
  bool alarm_placed = false;
};

const StationTables kNoTables{};  // what a context without tables reads

const StationTables& TablesOf(const DecodeContext& ctx) { return ctx.tables ? *ctx.tables : kNoTables; }

// A compressed mobile report: rewritten as a position report; its telemetry
// text goes to TrafficLog unless the last line already holds it.  A line
// that also went to the own call as a message may have added a traffic line
// before this step: then the station compares when it applies the step.
[[gnu::noinline]] void CompressedMobile(PacketLine& pkt, const DecodeContext& ctx, bool traffic_before, Told& told,
                                        Events* events) {
  CompressedMobileHeard heard;
  heard.line = pkt.line;
  heard.src_call = pkt.SrcCall;
  TokReport tok = DecodeTokReport(Mid(pkt.line, pkt.GtPos + 2, 6), pkt.line, pkt.InfoPos, ctx.position.zulu_stamp);
  pkt.line = std::move(tok.line);
  pkt.TakeTypes();
  heard.alarm = tok.alarm;
  told.alarm_placed = tok.alarm;
  if (!tok.telemetry.empty()) {
    heard.telemetry = tok.telemetry;
    heard.traffic = pkt.SrcCall + " " + ctx.local_stamp_sp + textutil::BlankControls(tok.telemetry);
    heard.compare_at_station = traffic_before;
    if (!traffic_before && LastTrafficHolds(TablesOf(ctx), tok.telemetry)) heard.traffic.clear();
  }
  events->push_back(std::move(heard));
}

// From here on the packet is stored and may be sent again (a query answer
// passes stored records to the TNC): its control characters become blanks.
// The compressed forms above read raw bytes, so they come first.
[[gnu::noinline]] void BlankTheControls(PacketLine& pkt) {
  pkt.line = textutil::BlankControls(pkt.line);
  pkt.TakeTypes();
}

void DropControls(PacketLine& pkt) {
  if (textutil::HasControl(pkt.line)) BlankTheControls(pkt);
}

// The packets that end the decoding at once; true when this one does.  The
// clock's hour and day are read only for a remote transmit-inhibit: the
// clock's texts cost more than the rest of the packet's decoding.
[[gnu::noinline]] bool ControlPacket(const PacketLine& pkt, const DecodeContext& ctx, Events* events) {
  ControlContext control;
  control.own_symbol_weather = TablesOf(ctx).PosList[0].col(37) == '_';
  if (pkt.Type4 == "!KIV" && ctx.clock) {
    control.hour = Left(ctx.clock->time(), 2);
    control.day = Mid(ctx.clock->date(), 4, 2);
  }
  control.inhibit_guard = ctx.inhibit_guard;
  control.ping_quiet = ctx.ping_quiet;
  bool ends = false;
  for (ControlEvent& event : DecodeControl(pkt, control, &ends)) {
    std::get<ControlPacketHeard>(events->emplace_back(std::in_place_type<ControlPacketHeard>)).control = std::move(event);
  }
  return ends;
}

// Most packets start with a character no control packet starts with: they
// pass without the work above.
bool ControlStep(const PacketLine& pkt, const DecodeContext& ctx, Events* events) {
  return MayBeControl(pkt) && ControlPacket(pkt, ctx, events);
}

// The SpaceAuto watch: the first digipeater of the path in force.
bool FirstDigipeater(const PacketLine& pkt, const DecodeContext& ctx) {
  std::string_view first = textutil::MidView(ctx.path_in_force, 6);
  for (const char mark : {'/', ','}) {
    const std::size_t at = first.find(mark);
    if (at != std::string_view::npos) first = first.substr(0, at);
  }
  return first.size() > 1 && textutil::RtrimView(pkt.SrcCall) == first;
}

// The station in LatestList (added when new), its header in DigiList and
// this hour's count.  A station first heard with "_" at information position
// 10 is not added.  True when the station is NEW after this step.
bool NoteStation(PacketLine& pkt, const DecodeContext& ctx, bool had_underscore, Told& told, Events* events) {
  const StationTables& t = TablesOf(ctx);
  pkt.CurLatest = FindLatest(t, pkt.SrcCall);
  if (pkt.CurLatest < 0 && had_underscore) return false;
  auto& heard = std::get<StationHeard>(events->emplace_back(std::in_place_type<StationHeard>));
  heard.call.assign(pkt.SrcCall);
  heard.slot = pkt.CurLatest;
  heard.digi_record = !ctx.dx_cluster_mode;
  if (heard.digi_record) {
    heard.header.assign(textutil::LeftView(pkt.line, pkt.InfoPos));
    const int star = Instr(pkt.line, "*");
    heard.heard_direct = star == 0 || star < pkt.GtPos;
  }
  if (pkt.CurLatest < 0) {
    pkt.BottomLabel = "Add:"sv;
    told.station_added = true;
    return true;
  }
  return t.LatestList[static_cast<std::size_t>(pkt.CurLatest)].trimmedView().ends_with("NEW");
}

// A message taken apart, its addressee's form known (apart from the packets
// that are none, so that those do not pay for its work).
[[gnu::noinline]] void TakeMessage(PacketLine& pkt, const DecodeContext& ctx, int start, Events* events) {
  pkt.BottomLabel = "Msg:"sv;
  const std::string own_call = textutil::Rtrim(ctx.header.own_call9);
  auto& message = std::get<MessagePacketHeard>(events->emplace_back(std::in_place_type<MessagePacketHeard>));
  message.start = start;
  message.message = DecodeMessageLine(pkt.line, start, pkt.SrcCall, own_call);
}

// Messages in the new form (":" + addressee (9) + ":") or the old ones, and
// identifications; true when the dispatch ends here.
bool MessageStep(PacketLine& pkt, const DecodeContext& ctx, bool is_new, Events* events) {
  const std::string_view info = pkt.InfoView();
  int start = pkt.InfoPos;
  const bool new_form = textutil::MidView(info, 1, 1) == ":" && textutil::MidView(info, 11, 1) == ":";
  if (new_form) ++start;
  // A "-" at positions start + 4 .. start + 7, or blanks at start + 7 .. start + 9.
  const bool dash = textutil::MidView(pkt.line, start + 4, 4).find('-') != std::string_view::npos;
  const bool old_form = textutil::MidView(pkt.line, start + 7, 3) == "   " || dash;
  if (pkt.DestHead() == "ID") {
    events->push_back(IdentificationHeard{});
    if (!is_new) {
      pkt.BottomLabel = "ID: "sv;
      return true;
    }
  }
  if (textutil::MidView(pkt.line, start + 10, 1) != ":" || !(new_form || old_form)) return false;
  TakeMessage(pkt, ctx, start, events);
  return true;
}

// A kill from the station that placed the object or item: its record is
// redrawn as killed (kind "-"); true when the kill is taken so.  Any other
// kill goes on as before.
[[gnu::noinline]] bool KillFromOwner(PacketLine& pkt, const DecodeContext& ctx, const HeardKill& kill, Events* events) {
  const StationTables& t = TablesOf(ctx);
  const int slot = FindPos(t, kill.name);
  if (slot < 1) return false;
  const Line80& record = t.PosList[static_cast<std::size_t>(slot)];
  if (JudgeKill(KillTarget{record.col(11), record.cols(76, 80)}, pkt.SrcCall) != KillVerdict::kMarkKilled)
    return false;
  Line80 killed = record;
  killed.setCol(11, kKilledKind);
  pkt.BottomLabel = "Kld:"sv;
  pkt.CurPos = slot;
  events->push_back(ObjectKilledByOwner{slot, killed.text()});
  return true;
}

bool OwnerKill(PacketLine& pkt, const DecodeContext& ctx, Events* events) {
  const std::optional<HeardKill> kill = ReadKill(pkt.InfoView());
  return kill && KillFromOwner(pkt, ctx, *kill, events);
}

// Items and objects; false when a killed object is unknown here ("Kld:"), or
// killed by the station that placed it.
bool ObjectStep(PacketLine& pkt, const DecodeContext& ctx, Events* events) {
  if (OwnerKill(pkt, ctx, events)) return false;
  const ObjectState state = RewriteItemOrObject(pkt, ctx.position.zulu_stamp);
  if (state == ObjectState::kNone) return true;
  pkt.CurPos = FindPos(TablesOf(ctx), pkt.SrcCall);
  if (state == ObjectState::kKilled && pkt.CurPos < 0) {
    pkt.BottomLabel = "Kld:"sv;
    return false;
  }
  return true;
}

// The LatestList record of a station added by this packet.
std::string NewRecord(const PacketLine& pkt, const DecodeContext& ctx) {
  return pkt.SrcCall + " " + ctx.local_stamp_sp + "NEW";
}

// What the position report's tail reads of its station, the steps before it
// counted in.  pkt.CurPos is the source's (or the object's) PosList slot as
// the tables stand, pkt.CurLatest the source's LatestList slot.
// A station added by this packet has its record made in new_record.
ReportingStation Reporting(const PacketLine& pkt, const DecodeContext& ctx, const Told& told, std::string& new_record) {
  const StationTables& t = TablesOf(ctx);
  ReportingStation station;
  station.placed = told.alarm_placed || pkt.CurPos >= 0;
  const int latest = pkt.IsObject ? FindLatest(t, pkt.SrcCall) : pkt.CurLatest;
  station.listed = latest >= 1 || (told.station_added && !pkt.IsObject);
  if (latest >= 1) {
    station.latest = t.LatestList[static_cast<std::size_t>(latest)].trimmedView();
  } else if (station.listed) {
    new_record = NewRecord(pkt, ctx);
    station.latest = new_record;
  }
  return station;
}

// The position decoder: its record, and what the report does to the station.
void PositionStep(PacketLine& pkt, const DecodeContext& ctx, const Told& told, Events* events) {
  pkt.BottomLabel = "KIV:"sv;
  auto& report = std::get<PositionReportHeard>(events->emplace_back(std::in_place_type<PositionReportHeard>));
  report.heard = DecodePositionReport(pkt.line, pkt.InfoPos, pkt.SrcCall, ctx.position);
  if (report.heard) {
    std::string new_record;
    report.verdict = JudgePosition(*report.heard, pkt.line, pkt.InfoPos, Reporting(pkt, ctx, told, new_record));
    pkt.BottomLabel = report.verdict.label;
    if (!report.verdict.store_status) pkt.StoreStatus = false;
    if (!report.verdict.status_text.empty()) pkt.StatusText = report.verdict.status_text;
  }
}

// The status store: a station's latest text, not an object's, while the
// reports before let it keep one.
void StatusStep(const PacketLine& pkt, const DecodeContext& ctx, const Told& told, StatusTextHeard& step) {
  const bool listed = pkt.CurLatest >= 1 || told.station_added;
  if (pkt.IsObject || !pkt.StoreStatus || !listed) return;
  std::string new_record;
  if (pkt.CurLatest < 1) new_record = NewRecord(pkt, ctx);
  const std::string_view stored =
      pkt.CurLatest >= 1 ? TablesOf(ctx).LatestList[static_cast<std::size_t>(pkt.CurLatest)].trimmedView()
                         : std::string_view(new_record);
  const StatusContext status{ctx.local_stamp_sp, ctx.position.space_or_meteor, ctx.header.other_filter, false};
  step.status = DecodeStatus(pkt, stored, status);
}

// A report: NMEA, positionless weather, or the position decoder with the
// cluster decoder and the status store after it.
void ReportStep(PacketLine& pkt, const DecodeContext& ctx, const Told& told, Events* events) {
  if (!ObjectStep(pkt, ctx, events)) return;
  if (!pkt.IsObject && pkt.Type1 == "$") {
    events->push_back(NmeaReportHeard{});
    return;
  }
  if (!pkt.IsObject && pkt.Type1 == "_" && pkt.CurPos >= 1) {
    events->push_back(WeatherReportHeard{});
    return;
  }
  PositionStep(pkt, ctx, told, events);
  if (ctx.dx_cluster_mode) {
    events->push_back(ClusterReportHeard{});
    events->push_back(StatusTextHeard{false, std::nullopt});
    return;
  }
  StatusStep(pkt, ctx, told, std::get<StatusTextHeard>(events->emplace_back(std::in_place_type<StatusTextHeard>)));
}

void AfterArnav(PacketLine& pkt, const DecodeContext& ctx, Events* events) {
  Told told;
  if (pkt.Accept == kAcceptCompressed) {
    const bool traffic_before = std::ranges::any_of(
        *events, [](const DecodeEvent& event) { return std::holds_alternative<MessageToOwnCall>(event); });
    CompressedMobile(pkt, ctx, traffic_before, told, events);
  }
  DropControls(pkt);
  if (ControlStep(pkt, ctx, events)) return;
  ExpandCompressed(pkt);
  if (FirstDigipeater(pkt, ctx)) events->push_back(FirstDigipeaterHeard{});
  const std::size_t at10 = static_cast<std::size_t>(pkt.InfoPos + 10 - 1);
  const bool had_underscore = at10 < pkt.line.size() && pkt.line[at10] == '_';
  if (had_underscore) pkt.line[at10] = '-';
  const bool is_new = NoteStation(pkt, ctx, had_underscore, told, events);
  if (MessageStep(pkt, ctx, is_new, events)) return;
  ReportStep(pkt, ctx, told, events);
}

}  // namespace

bool LastTrafficHolds(const StationTables& t, const std::string& text) {
  if (t.TrafficCount <= 0) return false;
  return Left(text + textutil::Space(25), 25) == t.TrafficLog[static_cast<std::size_t>(t.TrafficCount)].cols(18, 42);
}

void DecodePacket(PacketLine& pkt, const DecodeContext& ctx, Events* events) {
  events->push_back(PacketAccepted{});
  if (textutil::MidView(pkt.InfoView(), 46, 2) == "Z ") {
    events->push_back(DxLineInPacket{pkt.InfoPos});
    pkt.Accept = 0;
    events->push_back(PacketEnd{});
    return;
  }
  pkt.CurPos = FindPos(TablesOf(ctx), pkt.SrcCall);
  pkt.TakeTypes();
  if (ctx.arnav_mode && pkt.Type1 == "\x02") {
    events->push_back(ArnavInPacket{});
    return;
  }
  DecodePacketAfterArnav(pkt, ctx, events);
}

void DecodePacketAfterArnav(PacketLine& pkt, const DecodeContext& ctx, Events* events) {
  AfterArnav(pkt, ctx, events);
  events->push_back(PacketEnd{});
}

}  // namespace kivu
