/*
 * Carries out on the station what the decoding of a line found. The Fill functions gather settings
 * and station state into the contexts for decoding; ApplyDecoded then takes the resulting events
 * in order, and ApplyEvent passes each to the screen, port, message or packet code it concerns.
 * The events share one PacketLine, which some of them rewrite, so their order matters. One kind of
 * event can end the run early, yet a finished line still gets its closing work on the telemetry
 * page and the bottom row.
 */
#include "kivu/station/apply_decoded.h"

#include "kivu/model/station.h"
#include "kivu/station/alert_tone.h"
#include "kivu/station/beacons.h"
#include "kivu/station/control_packets.h"
#include "kivu/station/decode_line.h"
#include "kivu/station/dispatch.h"
#include "kivu/station/dx_cluster.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/hsp_port.h"
#include "kivu/station/messages.h"
#include "kivu/decode/df_unit.h"
#include "kivu/station/direction_finding.h"
#include "kivu/station/gps_input.h"
#include "kivu/station/page_text.h"
#include "kivu/station/position_report.h"
#include "kivu/station/station_ports.h"
#include "kivu/station/ui_port.h"
#include "kivu/station/terminal_mode.h"
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "shared/text/safe_text.h"
#include "shared/text/basic.h"

namespace kivu {
namespace {

using textutil::Mid;

constexpr const char* kSpaceCongrats =
    " CONGRATS!!!   YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE YOU TOO! ";
constexpr int kCongratsColour = 13;
constexpr int kSpaceSuccessTone = 10;
constexpr int kDgpsColour = 11;
constexpr int kGameColour = 14;
constexpr int kLabelColumn = 2;
constexpr int kEchoColumn = 6;
constexpr int kLastEchoColumn = 79;
constexpr const char* kJunkNote = "Embedded Ctrl-Chars.  Packet not displayed";

// text at row and col in exactly width columns (at most a row's), cut or
// blank-padded, printed without a string made for it.
void PrintPadded(Station& st, int row, int col, std::string_view text, std::size_t width) {
  // The buffer starts without contents; the copy and the fill together set exactly the first width
  // cells, the only ones printed. A text of 1 character in a width of 4 gets 3 blanks, which wipe
  // what stood there.
  std::array<char, platform::Screen::kColumns> cells;
  width = std::min(width, cells.size());
  const std::size_t n = std::min(text.size(), width);
  std::copy_n(text.data(), n, cells.data());
  std::fill(cells.begin() + static_cast<std::ptrdiff_t>(n), cells.begin() + static_cast<std::ptrdiff_t>(width), ' ');
  platform::Screen& s = *st.platform.screen;
  s.locate(row, col);
  s.print(std::string_view(cells.data(), width));
}

// Both writers of the bottom row, the label and the echo, ask this first.
bool ScreenQuiet(const Station& st) { return st.screen.Dozing || st.screen.CurrentPage == Page::kView; }

// The own packet heard back; in space mode a digipeated copy is the success
// the operator is waiting for.
void Apply(Station& st, const OwnPacketHeard& own) {
  // Noted for every own packet heard; what follows the return below is for a digipeated copy in
  // space mode alone.
  st.decode.OwnHeard = true;
  st.decode.LastOwnHeard = st.platform.clock.timer();
  if (!own.digipeated_in_space) return;
  st.tx.SpaceSuccess = true;
  st.decode.SpaceSuccessTime = st.platform.clock.timer();
  platform::Screen& s = *st.platform.screen;
  // The row above the bottom one, which is left to the echo and the label.
  s.locate(st.screen.Lines - 1, 1);
  s.print(kSpaceCongrats);
  DrawRowBox(st, st.screen.Lines - 1, kCongratsColour);
  // Unless dozing or quiet mode silences it, this pattern holds the program for 5 x 6 = 30 ticks,
  // about 1.6 s, so the beacon intervals change only after it has sounded.
  AlertTone(st, kSpaceSuccessTone);
  Route(st, "SetBeaconIntervals", own.line);
  SetBeaconIntervals(st, st.settings.MaxSecs);
}

// Differential corrections: noted on screen and handed to a GPS on port 2.
void Apply(Station& st, const DgpsCorrections& dgps) {
  ShowTopRight(st, " DGPS ACTIVE ON FREQ", kDgpsColour);
  if (st.settings.AuxGps) {
    // AuxPort may give no port; then the note on screen is all that happens.
    if (platform::SerialPort* aux = AuxPort(st)) aux->write(dgps.info);
  }
}

void Apply(Station& st, const GameMove& move) {
  // Stored before the note is built, so that the note shows the new move number.
  st.GameHisMove = move.his_move;
  ShowCornerNote(st, "My Move #" + std::to_string(st.GameMyMove) + "    His #" + std::to_string(st.GameHisMove),
                 kGameColour);
}

void ShowLabel(Station& st, const PacketLine& pkt) {
  // Remembered ahead of the tests, so LastLabel is up to date even when the row is not drawn.
  st.decode.LastLabel = pkt.BottomLabel;
  if (pkt.line.size() <= kEchoFrom || ScreenQuiet(st)) return;
  // At least 4 columns, and no further than the row's end.
  constexpr std::size_t kMost = kLastEchoColumn - kLabelColumn + 1;
  // The label starts in column 2 and the echo in column 6, so the least width of 4 clears the gap
  // between them even for an empty label. A longer label runs on over the start of the echo; at
  // most 78 columns are used, ending in column 79.
  PrintPadded(st, st.screen.Lines, kLabelColumn, pkt.BottomLabel, std::clamp<std::size_t>(pkt.BottomLabel.size(), 4, kMost));
}

// The end of every line: the telemetry page follows a new telemetry line, and
// the label goes on the bottom row.
void FinishLine(Station& st, const PacketLine& pkt) {
  const StationTables& t = st.tables;
  // The newest entry stands at index TrafficCount itself, not one below it; the test for a count
  // above 0 keeps an empty log from being read.
  if (t.TrafficCount > 0 && t.TrafficLog[static_cast<std::size_t>(t.TrafficCount)].cols(18, 19) == "T#" &&
      st.screen.CurrentPage == Page::kTelemetry) {
    Route(st, "ShowTelemetry", pkt.line);
    Ui(st).ShowTelemetry(st, false);
  }
  // Drawn after the telemetry page, so that the label goes on top of whatever the redraw leaves.
  ShowLabel(st, pkt);
  st.errors.TraceText = "Finished RcvPkt";
}

}  // namespace

void EchoOnBottomRow(Station& st, const BottomEcho& echo) {
  if (ScreenQuiet(st)) return;
  constexpr std::size_t kWidth = kLastEchoColumn - kEchoColumn + 1;
  static_assert(kWidth <= decltype(echo.text)::kCapacity, "the echo holds all the row shows");
  // Text longer than the echo can hold is represented by the flag alone, so both are asked. With
  // JunkFilter on, one control character replaces the whole packet by the note.
  const bool junk = st.settings.JunkFilter && (echo.below_blank_past_text || textutil::HasBelowBlank(echo.text));
  const std::string_view shown = junk ? kJunkNote : echo.text.view();
  // Always the full 74 columns, 6 to 79, so a short text also clears the rest of an earlier echo.
  PrintPadded(st, st.screen.Lines, kEchoColumn, shown, kWidth);
}

void FillHeaderContext(const Station& st, HeaderContext& ctx) {
  const Settings& cfg = st.settings;
  // Entry 0 of PosList is the own station's record; its first nine columns hold the call at fixed
  // width.
  ctx.own_call9.assign(st.tables.PosList[0].colsView(1, 9));
  ctx.net_normal = cfg.NetRole == NetPart::kNormal;
  ctx.direct_only = cfg.DirectOnly;
  ctx.space_mode = cfg.SpaceMode;
  ctx.meteor_scatter = cfg.MeteorScatter;
  ctx.gate_filter = cfg.GateFilter;
  ctx.aea_tnc = cfg.TncType == TncModel::kAea;
  ctx.special_mode = cfg.SpecialMode;
  ctx.alt_net_to.assign(cfg.AltNetTo);
  ctx.game_mode = cfg.GameMode;
  ctx.other_filter = cfg.OtherFilter;
}

HeaderContext HeaderContextOf(const Station& st) {
  HeaderContext ctx;
  FillHeaderContext(st, ctx);
  return ctx;
}

void FillDecodeContext(Station& st, DecodeContext& ctx) {
  const Settings& cfg = st.settings;
  FillHeaderContext(st, ctx.header);
  ctx.view_page = st.screen.CurrentPage == Page::kView;
  ctx.dozing = st.screen.Dozing;
  // Inactive only when HspMode is on and the shared port is on the GPS at this moment.
  ctx.tnc_side_active = !cfg.HspMode || !HspOnGps(st);
  ctx.gps_on_tnc = cfg.GpsOnTnc;
  ctx.arnav_mode = cfg.ArnavMode;
  ctx.dfjr_on_tnc = cfg.DfOnTnc == TncDfUnit::kDfjr;
  ctx.nmea_pending = NmeaWaitsForVtg(st);
  ctx.nmea_waits_for_vtg = ctx.nmea_pending;
  // Tables and clock are pointers into st, so the context must not outlive the station and sees
  // its later changes, while the flags above keep their value from the time of filling.
  ctx.tables = &st.tables;
  ctx.clock = &st.platform.clock;
  ctx.position = PositionContextOf(st);
  ctx.local_stamp_sp.assign(st.stamps.LocalStampSp);
  ctx.dx_cluster_mode = cfg.DxClusterMode;
  ctx.path_in_force.assign(st.link.PathInForce);
  ctx.inhibit_guard = cfg.RemoteInhibitGuard;
  ctx.ping_quiet = PingQuiet(st);
}

DecodeContext DecodeContextOf(Station& st) {
  DecodeContext ctx;
  FillDecodeContext(st, ctx);
  return ctx;
}

// False tells the caller to drop the remaining events. line must not be null for the DX, ARNAV and
// packet-step events, which write through it or dereference it.
bool ApplyEvent(Station& st, DecodeEvent& event, PacketLine* line) {
  if (const auto* view = std::get_if<ViewPageLine>(&event)) {
    PrintAt(st, st.screen.Lines - 1, 2, view->text);
  } else if (const auto* echo = std::get_if<BottomEcho>(&event)) {
    EchoOnBottomRow(st, *echo);
  } else if (const auto* notice = std::get_if<ConnectNotice>(&event)) {
    Route(st, "TerminalMode", notice->notice);
    TerminalMode(st, 'T', notice->notice);
  } else if (const auto* dx = std::get_if<DxMessageLine>(&event)) {
    Route(st, "CheckDxMsgLine", dx->line);
    // An accepted DX line takes over the packet's text and label, so FinishLine shows the DX
    // label; a refused one changes nothing here and the run goes on.
    if (CheckDxMsgLine(st, dx->line, dx->offset)) {
      line->line = dx->line;
      line->BottomLabel = dx->label;
      return false;
    }
  } else if (const auto* nmea = std::get_if<NmeaLineHeard>(&event)) {
    DecoderResult result;
    Route(st, "DecodeNmea", nmea->line);
    DecodeNmea(st, nmea->line, nmea->offset, nmea->call, &result);
  } else if (const auto* arnav = std::get_if<ArnavData>(&event)) {
    line->line = arnav->line;
    Route(st, "DecodeArnav", line->line);
    // DecodeArnav is given the address of the line and may change it, so the label is cut from the
    // line only afterwards.
    st.link.FollowUpLine = DecodeArnav(st, &line->line, arnav->info_pos);
    line->BottomLabel = "ARN:" + st.tables.PosList[0].cols(1, 9) + " " + Mid(line->line, 16);
  } else if (const auto* df = std::get_if<DfjrBearing>(&event)) {
    Route(st, "DfBearingReport", df->line);
    // A line with no bearing, or one outside 0-360, is noise: no report.
    if (const std::optional<DfFix> fix = TncDfjrLine(df->line))
      DfBearingReport(st, static_cast<float>(fix->relative_deg), fix->hits, fix->quality, kDfTagTncDfjr);
  } else if (const auto* own = std::get_if<OwnPacketHeard>(&event)) {
    Apply(st, *own);
  } else if (const auto* to_me = std::get_if<MessageToOwnCall>(&event)) {
    Route(st, "ReceiveToMe", to_me->line);
    ReceiveToMe(st, to_me->text, to_me->src_call);
  } else if (const auto* dgps = std::get_if<DgpsCorrections>(&event)) {
    Apply(st, *dgps);
  } else if (const auto* move = std::get_if<GameMove>(&event)) {
    Apply(st, *move);
  } else {
    // Every event kind without a branch above ends here, so a new kind must either be known to
    // ApplyPacketStep or get its own branch.
    ApplyPacketStep(st, event, *line);
  }
  return true;
}

void ApplyDecoded(Station& st, DecodeOutput& out) {
  PacketLine& line = out.packet;
  for (DecodeEvent& event : out.events) {
    if (!ApplyEvent(st, event, &line)) break;
  }
  // Tested apart from the loop, so a run cut short by a DX line is finished as well. line refers
  // to out.packet and therefore carries what the events changed.
  if (out.finished) FinishLine(st, line);
}

}  // namespace kivu
