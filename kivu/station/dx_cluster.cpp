// DX-cluster mode applied to the station: the ordered outcome of one node
// line (kivu/decode/dx_cluster_line.h) carried out on the tables and screen.
#include "kivu/station/dx_cluster.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "kivu/decode/dx_cluster_line.h"
#include "kivu/decode/dx_messages.h"
#include "kivu/decode/dx_prefixes.h"
#include "kivu/decode/packet_line.h"
#include "kivu/model/station.h"
#include "kivu/station/display_routines.h"
#include "kivu/station/error_handler.h"
#include "kivu/station/messages.h"
#include "kivu/station/morse.h"
#include "kivu/station/page_text.h"
#include "kivu/station/ui_port.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu {
namespace {

using textutil::Left;

constexpr int kSpotBoxColour = 12;
constexpr const char* kClusterUserWord = "DXcluster user";

dx::DxBandFilter BandFilterOf(const Settings& cfg) {
  if (cfg.DxBandFilter == 1) return dx::DxBandFilter::kHf;
  if (cfg.DxBandFilter == 2) return dx::DxBandFilter::kVhf;
  return dx::DxBandFilter::kAll;
}

// The talk rule's mail: the text starts at the ":" of ": ".
void StoreTalk(Station& st, const std::string& line, int info_pos, const dx::TalkMail& mail) {
  const std::string stored = Left(line, info_pos) + mail.info;
  StoreMail(st, stored, info_pos + mail.text_at - 10, mail.sender, mail.addressee);
}

// The user is the broadcast's destination, read from the header as heard: a
// text that is no call (control characters among it) is not registered.
void RegisterUser(Station& st, const std::string& call) {
  if (!textutil::IsStationCall(textutil::Rtrim(call))) return;
  if (FindLatest(st.tables, call) >= 0) return;
  AddLatest(st.tables, call, kClusterUserWord, st.stamps.LocalStampSp, true);
}

// The spot on the traffic page's next row while "ALL" shows, else on the row
// above the status rows.
void PrintSpot(Station& st, const std::string& info) {
  ScreenState& scr = st.screen;
  const dx::SpotPrintPlace place =
      dx::SpotPrintRow(scr.CurrentPage == Page::kTraffic, st.lists.TrafficPageLast, scr.Lines);
  PrintAt(st, place.row, 1, info);
  if (!place.box) return;
  const int top_px = static_cast<int>(std::lround(scr.RowPixels * static_cast<float>(scr.Lines - 3)));
  const int bottom_px = static_cast<int>(std::lround(scr.RowPixels * static_cast<float>(scr.Lines - 2)));
  st.platform.screen->line(0, top_px, 639, bottom_px, kSpotBoxColour, platform::LineMode::kBox);
}

// The station of a spot or location in PosList: found, else added.
int StationSlot(Station& st, const std::string& call) {
  const int slot = FindPos(st.tables, call);
  return slot >= 0 ? slot : AddPos(st.tables, call, st.PendingSlot, st.Hooked);
}

void ReportPrefixFile(Station& st, const dx::DxPrefixTable& table) {
  if (table.error_number != 0) OnError(st, table.error_number);
  if (!table.message.empty()) ShowBottom(st, " " + std::string(dx::kDxPrefixFile) + ": " + table.message, 12);
}

}  // namespace

const dx::DxPrefixTable& DxPrefixes(Station& st) {
  DxClusterState& dx = st.dx;
  if (dx.PrefixesLoaded) return dx.Prefixes;
  dx.PrefixesLoaded = true;
  std::string text;
  if (st.platform.files && st.platform.files->read_file(dx::kDxPrefixFile, &text) == 0) {
    dx.Prefixes = dx::ReadDxPrefixTable(text);
  } else {
    dx.Prefixes = dx::MissingDxPrefixTable();
  }
  ReportPrefixFile(st, dx.Prefixes);
  return dx.Prefixes;
}

std::string LookupDxPrefix(Station& st, const std::string& key) {
  const dx::SpreadDraws draws = dx::DrawSpread(st.platform.random, st.platform.clock.timer());
  return dx::LookupDxPrefix(DxPrefixes(st), key, draws);
}

void DecodeCluster(Station& st, const std::string& line, int info_pos, std::string* info,
                   const std::string& destination, DecoderResult* result) {
  st.errors.TraceText = "cluster";
  StationTables& t = st.tables;
  dx::ClusterLineInput in;
  in.info = *info;
  in.destination = destination;
  in.pending_user = st.dx.PendingUserCall;
  in.traffic_log = std::span<const Line80>(t.TrafficLog);
  in.traffic_count = std::clamp(t.TrafficCount, 0, kTrafficSize);
  in.band_filter = BandFilterOf(st.settings);
  in.cw_enabled = st.settings.CwEnabled;
  in.cw_dx_freq = st.settings.CwDxFreq;
  in.prefixes = [&st]() -> const dx::DxPrefixTable& { return DxPrefixes(st); };
  in.draw_spread = [&st] { return dx::DrawSpread(st.platform.random, st.platform.clock.timer()); };
  const dx::ClusterLineOutcome out = dx::DecodeClusterLine(in);

  if (out.mail) StoreTalk(st, line, info_pos, *out.mail);
  if (out.pending_user) st.dx.PendingUserCall = *out.pending_user;
  if (out.broadcast) {
    result->StoreStatus = false;
    *info = out.info;
    RegisterUser(st, out.register_user);
  }
  if (out.repeated) return;
  if (out.print_spot) PrintSpot(st, out.info);
  int slot = -1;
  if (!out.station_call.empty()) slot = StationSlot(st, out.station_call);
  if (!out.morse.empty()) SendMorse(st, out.morse);
  if (out.log_info) AddTraffic(st, out.info);
  if (out.plot_line.empty() || slot < 0) return;
  result->PlotLine = out.plot_line;
  result->CurPos = slot;
  result->PlotRequest = true;
  // A station placed while "ALL" shows: its lines are printed again, with the
  // new one, so that the next spot is printed on the row below it.
  if (st.screen.CurrentPage == Page::kTraffic) Ui(st).ShowTrafficLines(st);
}

bool CheckDxMsgLine(Station& st, const std::string& line, int offset) {
  if (!st.settings.DxClusterMode || !dx::IsDxMsgLine(line, offset)) return false;
  StationTables& t = st.tables;
  t.DigiCount = std::clamp(t.DigiCount, 0, dx::kMaxDxMsgs);
  // The line comes before the packet's control characters are blanked.
  dx::AddDxMsgLine(std::span<Line80>(t.DigiList), t.DigiCount, textutil::BlankControls(line), offset);
  return true;
}

void OrderDxMsgs(Station& st) {
  StationTables& t = st.tables;
  dx::OrderDxMsgs(std::span<Line80>(t.DigiList), std::clamp(t.DigiCount, 0, dx::kMaxDxMsgs));
}

}  // namespace kivu
