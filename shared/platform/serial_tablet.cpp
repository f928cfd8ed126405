// "tablet:FILE": a built-in digitizer tablet on the program's clock, sending
// the records of a replay file at their times, counted from the opening of
// the port.  What the program writes to it is ignored, as a tablet does.
#include <fstream>
#include <sstream>

#include "shared/platform/clock.h"
#include "shared/platform/serial_kinds.h"
#include "shared/platform/tablet_replay.h"

namespace platform::serial {
namespace {

constexpr std::size_t kMaxReplayBytes = 16 * 1024 * 1024;

class TabletPort final : public SerialPort {
 public:
  TabletPort(const std::string& spec, Clock& clock, std::vector<TabletRecord> records)
      : SerialPort(spec), clock_(clock), opened_s_(clock.elapsed()), replay_(std::move(records)) {
    SerialPort::set_dtr(true);
    SerialPort::set_rts(true);
  }
  void write(std::string_view) override {}
  std::string describe() const override {
    return spec() + ": tablet replaying " + std::to_string(replay_.size()) + " records";
  }

 protected:
  void poll() override { receive(replay_.due(clock_.elapsed() - opened_s_)); }

 private:
  Clock& clock_;
  double opened_s_;
  TabletReplay replay_;
};

}  // namespace

std::unique_ptr<SerialPort> OpenTabletPort(const std::string& spec, Clock& clock, std::string* error) {
  const std::string file = spec.substr(std::string("tablet:").size());
  std::ifstream in(file, std::ios::binary);
  if (file.empty() || !in) {
    *error = spec + ": give tablet:FILE, FILE being the tablet records to replay";
    return nullptr;
  }
  std::string text(kMaxReplayBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return std::make_unique<TabletPort>(spec, clock, ParseTabletReplay(text));
}

}  // namespace platform::serial
