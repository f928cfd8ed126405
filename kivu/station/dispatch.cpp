// The steps of an accepted packet's dispatch applied to the station, in the
// order DecodePacket (kivu/decode/packet_dispatch.cpp, where the forms are
// told) gives them.  What each step changes in the tables, and the decoders
// that keep their own state (messages, NMEA, positionless weather, the DX
// cluster, ARNAV), run here; a position a step builds is plotted at the end.
#include "kivu/station/dispatch.h"

#include "kivu/decode/packet_dispatch.h"
#include "kivu/model/station.h"
#include "kivu/station/apply_decoded.h"
#include "kivu/station/control_packets.h"
#include "kivu/station/dx_cluster.h"
#include "kivu/station/gps_input.h"
#include "kivu/station/messages.h"
#include "kivu/station/position_report.h"
#include "kivu/station/tok_e.h"
#include "kivu/station/ui_port.h"
#include "kivu/station/weather_reports.h"
#include "shared/text/basic.h"

#include <utility>

namespace kivu {
namespace {

// Merges a decoder's result into the packet without erasing what earlier steps left there: empty
// texts are skipped, and StoreStatus can be withdrawn but not granted again. CurPos and
// PlotRequest count only together with a PlotLine.
void Take(PacketLine& pkt, DecoderResult&& result) {
  if (!result.BottomLabel.empty()) pkt.BottomLabel = std::move(result.BottomLabel);
  if (!result.StoreStatus) pkt.StoreStatus = false;
  if (!result.StatusText.empty()) pkt.StatusText = std::move(result.StatusText);
  if (result.PlotLine.empty()) return;
  pkt.PlotLine = std::move(result.PlotLine);
  pkt.PlotRequest = pkt.PlotRequest || result.PlotRequest;
  // A negative CurPos means the decoder names no slot, so the packet keeps the one it had.
  if (result.CurPos >= 0) pkt.CurPos = result.CurPos;
}

// Visitor with one overload for each step that changes something. It keeps nothing between steps;
// what one step leaves for a later one goes through pkt, such as CurLatest from StationHeard for
// the status store, or PlotLine for PacketEnd.
struct StepApplier {
  Station& st;
  PacketLine& pkt;

  void operator()(const DxLineInPacket& dx) {
    // Traced even when CheckDxMsgLine then declines the line, as it does outside DX-cluster mode;
    // its answer is not used here.
    Route(st, "CheckDxMsgLine", pkt.line);
    CheckDxMsgLine(st, pkt.line, dx.info_pos);
  }
  // The GPS input rewrites the line; the rest of the dispatch is decoded from
  // the rewritten packet with the station as it now stands.
  void operator()(const ArnavInPacket&) {
    Route(st, "DecodeArnav", pkt.line);
    st.link.FollowUpLine = DecodeArnav(st, &pkt.line, pkt.InfoPos);
    // Must follow DecodeArnav, which is given the line itself to change, and come before the
    // decode below.
    pkt.TakeTypes();
    std::vector<DecodeEvent> rest;
    DecodePacketAfterArnav(pkt, DecodeContextOf(st), &rest);
    // The whole rest is decoded before its first step is applied, so no step here can alter how a
    // later one was decoded. The steps work on the same pkt.
    for (const DecodeEvent& step : rest) ApplyPacketStep(st, step, pkt);
  }
  void operator()(const CompressedMobileHeard& tok) {
    Route(st, "DecodeTok", tok.line);
    // Raised before the two returns below, so an alarm sounds even when there is no traffic text
    // or it repeats the last.
    if (tok.alarm) RaiseTokAlarm(st, tok.src_call);
    if (tok.traffic.empty()) return;
    if (tok.compare_at_station && LastTrafficHolds(st.tables, tok.telemetry)) return;
    AddTraffic(st, tok.traffic);
  }
  void operator()(const ControlPacketHeard& control) { ApplyControl(st, pkt, control.control); }
  void operator()(const FirstDigipeaterHeard&) { st.decode.FirstDigiHeardTime = st.platform.clock.timer(); }
  void operator()(const StationHeard& heard) {
    StationTables& t = st.tables;
    // A slot of 0 or more was already found by the decoder; a negative one means the call is not
    // listed yet and is added now.
    pkt.CurLatest = heard.slot >= 0
                        ? heard.slot
                        : AddLatest(t, heard.call, "NEW", st.stamps.LocalStampSp, st.settings.DxClusterMode);
    if (heard.digi_record) {
      Line80& digi = t.DigiList[static_cast<std::size_t>(pkt.CurLatest)];
      // Column 1 is left out of the blanking, so a "*" set when the station was once heard direct
      // stays when a later header arrives by another way.
      digi.setCols(2, 80, heard.header);  // blank past the header's end
      if (heard.heard_direct) digi.setCol(1, '*');
    }
    // Slot 0 is not counted.
    if (pkt.CurLatest >= 1) CountHeard(t, pkt.CurLatest);
  }
  void operator()(const IdentificationHeard&) { ++st.periodic.IdsThisHour; }
  void operator()(const MessagePacketHeard& message) {
    Route(st, "DecodeMessage", pkt.line);
    DecoderResult result;
    ApplyMessage(st, message.message, pkt.line, message.start, pkt.SrcCall, &result);
    Take(pkt, std::move(result));
  }
  void operator()(const ObjectKilledByOwner& kill) {
    st.errors.TraceText = "report";
    // A kill brings its slot and finished record, so the fields are set directly instead of
    // through Take; the drawing itself waits for PacketEnd.
    pkt.CurPos = kill.slot;
    pkt.PlotLine = kill.record;
    pkt.PlotRequest = true;
  }
  void operator()(const NmeaReportHeard&) {
    st.errors.TraceText = "report";
    Route(st, "DecodeNmea", pkt.line);
    DecoderResult result;
    DecodeNmea(st, pkt.line, pkt.InfoPos, pkt.SrcCall, &result);
    Take(pkt, std::move(result));
  }
  void operator()(const WeatherReportHeard&) {
    st.errors.TraceText = "report";
    Route(st, "DecodePositionlessWeather", pkt.line);
    DecoderResult result;
    DecodePositionlessWeather(st, pkt.line, pkt.InfoPos, &result);
    Take(pkt, std::move(result));
  }
  void operator()(const PositionReportHeard& report) {
    st.errors.TraceText = "report";
    Route(st, "DecodePosition", pkt.line);
    DecoderResult result;
    if (report.heard) ApplyPositionReport(st, *report.heard, report.verdict, pkt.SrcCall, &result);
    Take(pkt, std::move(result));
  }
  void operator()(const ClusterReportHeard&) {
    // A local copy: DecodeCluster may replace it with the field as logged, and pkt's own line is
    // not touched by that.
    std::string info = pkt.Info();
    DecoderResult cluster;
    Route(st, "DecodeCluster", pkt.line);
    DecodeCluster(st, pkt.line, pkt.InfoPos, &info, pkt.Path.str(), &cluster);
    // For a broadcast this also carries the withdrawn StoreStatus into the packet, so the status
    // store passes it by.
    Take(pkt, std::move(cluster));
  }
  void operator()(const StatusTextHeard& status) {
    st.errors.TraceText = "doltst";
    // Three cases: not judged yet, so StoreStatus does the judging now; judged with a result,
    // which is applied; judged without one, where nothing is stored.
    if (!status.judged) {
      StoreStatus(st, pkt);
    } else if (status.status) {
      ApplyStatus(st, pkt, *status.status);
    }
  }
  void operator()(const PacketEnd&) {
    // Both are needed, as a decoder can hand over a PlotLine without asking for it to be drawn.
    if (!pkt.PlotRequest || pkt.PlotLine.empty()) return;
    Route(st, "PlotLine", pkt.PlotLine);
    Ui(st).PlotLine(st, pkt.PlotLine, pkt.CurPos);
  }
  // Takes each step type that has no overload above and does nothing. A new step type therefore
  // compiles without a handler and is silently ignored until one is added.
  template <typename Other>
  void operator()(const Other&) {}
};

}  // namespace

void Route(Station& st, std::string_view decoder, const std::string& line) {
  // The hook is optional. The steps above call Route ahead of the decoder, so the hook sees the
  // line before the decoder can change it.
  if (st.decode.OnRoute) st.decode.OnRoute(std::string(decoder), line);
}

void ApplyPacketStep(Station& st, const DecodeEvent& event, PacketLine& pkt) {
  std::visit(StepApplier{st, pkt}, event);
}

}  // namespace kivu
