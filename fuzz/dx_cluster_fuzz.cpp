// libFuzzer target of a DX-cluster line: the input (first byte: band filter
// and Morse flags, then the destination up to the first ":" and the
// information field) is decided with a pending user and a traffic log that
// holds one line.  The record it plots has 80 characters at most, and only
// broadcasts are logged.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/decode/dx_cluster_line.h"
#include "kivu/decode/dx_messages.h"

using namespace kivu::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const kivu::dx::DxPrefixTable table =
      kivu::dx::ReadDxPrefixTable("\"#1,\",42,72\r\n\"JA \",36,-140\r\n\"END\",36,-140\r\n");
  const std::string_view rest = Bytes(data + 1, size - 1);
  const std::size_t colon = rest.find(':');
  std::array<textutil::Record<80>, 96> log{};
  log[1].assign("DX de W3LPL:     14025.0  JA1XYZ       CQ");
  kivu::dx::ClusterLineInput in;
  in.destination = rest.substr(0, colon == std::string_view::npos ? 0 : colon);
  in.info = colon == std::string_view::npos ? rest : rest.substr(colon + 1);
  in.pending_user = (data[0] & 8) ? "K1ABC" : "xxxx";
  in.traffic_log = log;
  in.traffic_count = (data[0] & 16) ? 500 : 1;
  in.band_filter = static_cast<kivu::dx::DxBandFilter>(data[0] % 3);
  in.cw_enabled = (data[0] & 32) != 0;
  in.cw_dx_freq = (data[0] & 64) != 0;
  in.prefixes = []() -> const kivu::dx::DxPrefixTable& { return table; };
  in.draw_spread = [] { return kivu::dx::SpreadDraws{0.3f, 0.7f}; };
  const kivu::dx::ClusterLineOutcome out = kivu::dx::DecodeClusterLine(in);
  Require(out.plot_line.size() <= 80, "a plot line longer than 80", out.plot_line);
  Require(!out.log_info || out.broadcast, "a line logged that is no broadcast", out.info);
  Require(out.info.size() <= in.info.size(), "the information field grew", out.info);

  std::array<kivu::dx::MsgLine, 96> list{};
  int count = 94;
  for (int i = 1; i <= 94; ++i) list[static_cast<std::size_t>(i)].assign(std::to_string(i));
  kivu::dx::AddDxMsgLine(list, count, rest, data[0] % 20);
  kivu::dx::OrderDxMsgs(list, count);
  Require(count == 94 && list[95].trimmed().empty(), "the message list passed 94");
  return 0;
}
