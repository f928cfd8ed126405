// libFuzzer target of the KISS link's input: the bytes a KISS modem (or
// anything at the other end of a kiss: or kiss-tcp: port) sends, fed to the
// KISS decoder in pieces whose lengths the first byte chooses, each data
// frame read as an AX.25 UI frame and turned into its monitor line.  What
// must hold: no frame longer than the decoder takes, no monitor line with a
// line break in it, and every frame shown comes back the same from its
// monitor line and from its own bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shared/platform/ax25.h"
#include "shared/platform/kiss.h"

namespace {

namespace ax25 = platform::ax25;
namespace kiss = platform::kiss;

void Check(bool holds) {
  if (!holds) std::abort();
}

void TakeFrame(const kiss::Frame& frame) {
  Check(frame.data.size() < kiss::kMaxFrameBytes);
  Check(frame.port >= 0 && frame.port <= 15);
  if (frame.command != kiss::Command::kData) return;
  ax25::UiFrame ui;
  if (ax25::Decode(frame.data, &ui) != ax25::Fault::kNone) return;
  const std::string line = ax25::MonitorLine(ui);
  Check(line.find_first_of("\r\n") == std::string::npos);
  ax25::UiFrame from_line;
  Check(ax25::ParseMonitorLine(line, &from_line));
  Check(ax25::MonitorLine(from_line) == line);
  ax25::UiFrame from_bytes;
  Check(ax25::Decode(ax25::Encode(ui), &from_bytes) == ax25::Fault::kNone);
  Check(ax25::MonitorLine(from_bytes) == line);
  std::vector<kiss::Frame> again;
  kiss::Decoder decoder;
  decoder.feed(kiss::Encode(frame), &again);
  Check(again.size() == 1 && again[0].data == frame.data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  kiss::Decoder decoder;
  std::vector<kiss::Frame> frames;
  while (!bytes.empty()) {
    const std::size_t n = std::min(piece, bytes.size());
    decoder.feed(bytes.substr(0, n), &frames);
    bytes.remove_prefix(n);
  }
  for (const kiss::Frame& frame : frames) TakeFrame(frame);
  return 0;
}
