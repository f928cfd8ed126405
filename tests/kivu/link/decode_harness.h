#pragma once
// A station set up for decoding tests: own call KI0OWN at a fixed position,
// the stamps of the fixture's clock, a TNC port that delivers each line as
// the TNC would, and a record of which decoders every line was routed to.
#include <memory>
#include <string>
#include <vector>

#include "kivu/model/station.h"
#include "kivu/model/time_stamps.h"
#include "kivu/station/decode_line.h"
#include "kivu/station/tnc_lines.h"
#include "tests/kivu/link/scripted_port.h"
#include "tests/kivu/station_fixture.h"

namespace kivu::testing {

inline constexpr const char* kOwnRecord = "KI0OWN    @******/4500.00N/09300.00W-";

class DecodeStationTest : public StationTest {
 protected:
  DecodeStationTest() {
    st().tables.PosList[0].assign(kOwnRecord);
    st().tables.LatestList[0].assign("KI0OWN    000000 >own status");
    st().screen.CurrentPage = Page::kMap;
    StampTime(st().stamps, devices().clock, st().settings.UtcOffset, st().settings.ClockIsUtc);
    st().decode.OnRoute = [this](const std::string& decoder, const std::string& line) {
      routes.push_back(decoder + " " + line);
    };
  }

  // The line through the receive pass: it arrives on port 1 ended by a
  // carriage return, as the TNC prints it.
  void Receive(const std::string& line) {
    std::vector<ScriptedPort::Chunk> script{{devices().clock.elapsed(), line + "\r"}};
    devices().ports[0] = std::make_unique<ScriptedPort>(devices().clock, std::move(script));
    ReceiveTncLines(st());
  }
  // The line straight to the decoder.
  void Decode(const std::string& line) { DecodeLine(st(), line); }

  const std::string& Label() { return st().decode.LastLabel; }
  std::string BottomRow() { return screen().text_row(st().screen.Lines); }

  std::vector<std::string> routes;
};

}  // namespace kivu::testing
