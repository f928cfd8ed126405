// libFuzzer target of the packet decoder: a station on test devices decodes
// the input as monitor lines (split at carriage returns).  The first byte
// chooses the settings the lines meet: filters, net modes, the AEA header
// form, GPS data on the TNC port, DX-cluster mode, the old message form.  Then
// the property that no table keeps a control character of what was heard:
// the tables are sent again (query answers), saved and shown.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "fuzz/fuzz_station.h"
#include "kivu/model/time_stamps.h"
#include "kivu/station/decode_line.h"
#include "kivu/ui/ui_connect.h"
#include "shared/text/safe_text.h"

namespace {

void ChooseSettings(kivu::Settings& cfg, std::uint8_t bits) {
  if (bits & 1) cfg.OtherFilter = false;
  if (bits & 2) cfg.SpaceMode = true;
  if (bits & 4) cfg.DirectOnly = true;
  if (bits & 8) cfg.TncType = kivu::TncModel::kAea;
  if (bits & 16) {
    cfg.GpsOnTnc = true;
    cfg.ArnavMode = true;
    cfg.DfOnTnc = kivu::TncDfUnit::kDfjr;
  }
  if (bits & 32) cfg.DxClusterMode = true;
  if (bits & 64) {
    cfg.JunkFilter = true;
    cfg.GateFilter = true;
    cfg.MeteorScatter = true;
  }
  if (bits & 128) {
    cfg.SpecialMode = true;
    cfg.NetRole = kivu::NetPart::kMaster;
    cfg.CwEnabled = true;
    cfg.MsgForm = kivu::MessageForm::kOld;
  }
}

std::string_view TextOf(const kivu::Line80& record) { return record.view(); }
std::string_view TextOf(const std::string& line) { return line; }

template <typename Table>
void RequireNoControl(const Table& table, const char* what, const std::string& input) {
  for (const auto& record : table) {
    const std::string_view text = TextOf(record);
    kivu::fuzzing::Require(!textutil::HasControl(text), what, text, input);
  }
}

// HeardHours is left out: its characters are counts.
void RequireCleanTables(const kivu::StationTables& t, const std::string& input) {
  RequireNoControl(t.PosList, "a P-list record holds a control character", input);
  RequireNoControl(t.LatestList, "an L-list record holds a control character", input);
  RequireNoControl(t.DigiList, "a DigiList record holds a control character", input);
  RequireNoControl(t.TrafficLog, "a traffic line holds a control character", input);
  RequireNoControl(t.Bulletins, "a bulletin holds a control character", input);
  RequireNoControl(t.InMsgs, "an incoming message holds a control character", input);
  RequireNoControl(t.MailRing, "a mail line holds a control character", input);
  RequireNoControl(t.TrackHist, "a history record holds a control character", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // One station for the whole run (making its screen is the costly part),
  // its tables and settings made afresh for every input.
  platform::Platform& devices = kivu::fuzzing::Devices();
  static kivu::Station st(devices);
  kivu::ConnectUi(st);
  st.tables = kivu::StationTables{};
  st.settings = kivu::Settings{};
  st.decode = kivu::DecodeState{};
  st.link = kivu::LinkState{};
  st.periodic = kivu::PeriodicState{};
  st.tx = kivu::TransmitState{};
  st.XmtEnabled = true;
  static_cast<platform::ToneLog&>(*devices.speaker).tones.clear();
  st.tables.PosList[0].assign("KI0OWN    @******/4500.00N/09300.00W_");
  st.screen.CurrentPage = kivu::Page::kTelemetry;
  kivu::StampTime(st.stamps, devices.clock, 0, false);
  ChooseSettings(st.settings, data[0]);
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::size_t from = 0;
  while (from <= input.size()) {
    const std::size_t cr = input.find('\r', from);
    const std::size_t end = cr == std::string::npos ? input.size() : cr;
    kivu::DecodeLine(st, input.substr(from, end - from));
    if (!st.link.FollowUpLine.empty()) kivu::DecodeLine(st, std::exchange(st.link.FollowUpLine, {}));
    from = end + 1;
  }
  RequireCleanTables(st.tables, input);
  return 0;
}
