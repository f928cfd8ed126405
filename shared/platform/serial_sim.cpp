// "sim:FILE" and "sim:FILE?tx=PATH": the built-in TNC emulator on the
// station's clock.  FILE holds the monitor lines to replay (it must exist:
// /dev/null replays nothing); what the program sends is written to the
// transcript, FILE.tx unless PATH names another.
// While DTR is off the port's shared TNC/GPS switch has gone to the GPS side:
// the emulated TNC is not heard then, and what it says comes once DTR is back
// (no GPS is emulated on that side; the port is quiet).
#include <filesystem>
#include <fstream>

#include "shared/platform/clock.h"
#include "shared/platform/serial_kinds.h"
#include "shared/platform/tnc_emulator.h"

namespace platform::serial {
namespace {

constexpr std::size_t kMaxReplayBytes = 64 * 1024 * 1024;
constexpr const char* kTxOption = "?tx=";

class SimPort final : public SerialPort {
 public:
  SimPort(const std::string& spec, Clock& clock, std::vector<TncEmulator::ReplayLine> replay,
          const std::string& tx_path, const std::string& replay_note)
      : SerialPort(spec),
        clock_(clock),
        transcript_(tx_path, std::ios::out | std::ios::trunc),
        replay_lines_(replay.size()),
        tx_path_(tx_path),
        emulator_(std::move(replay), transcript_ ? &transcript_ : nullptr) {
    SerialPort::set_dtr(true);
    SerialPort::set_rts(true);
    if (!replay_note.empty()) notice(replay_note);
    if (!transcript_) notice(spec + ": cannot write the transcript " + tx_path + "; going on without it");
  }

  void write(std::string_view text) override { emulator_.input(text, clock_.elapsed()); }
  std::string describe() const override {
    return spec() + ": TNC emulator replaying " + std::to_string(replay_lines_) + " lines, transcript " +
           tx_path_;
  }

 protected:
  void poll() override {
    if (dtr()) receive(emulator_.output(clock_.elapsed()));
  }

 private:
  Clock& clock_;
  std::ofstream transcript_;
  std::size_t replay_lines_ = 0;
  std::string tx_path_;
  TncEmulator emulator_;  // after the transcript it writes to
};

// The replay text; false when there is no such file.
bool ReadReplay(const std::string& path, std::string* text, bool* truncated) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  char chunk[64 * 1024];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text->append(chunk, static_cast<std::size_t>(in.gcount()));
    if (text->size() < kMaxReplayBytes) continue;
    *truncated = true;
    text->resize(kMaxReplayBytes);
    break;
  }
  return true;
}

}  // namespace

std::unique_ptr<SerialPort> OpenSimPort(const std::string& spec, Clock& clock, std::string* error) {
  std::string file = spec.substr(4);
  std::string tx_path;
  if (const std::size_t option = file.rfind(kTxOption); option != std::string::npos) {
    tx_path = file.substr(option + std::string(kTxOption).size());
    file.erase(option);
    if (tx_path.empty()) {
      *error = spec + ": tx= needs a transcript file name";
      return nullptr;
    }
  }
  if (file.empty()) {
    *error = spec + ": give sim:FILE, FILE being the monitor lines to replay";
    return nullptr;
  }
  std::string text;
  bool truncated = false;
  std::string note;
  if (!ReadReplay(file, &text, &truncated)) {
    *error = spec + ": there is no replay file " + file;  // and no transcript is written beside it
    return nullptr;
  }
  if (tx_path.empty()) tx_path = file + ".tx";
  if (truncated)
    note = spec + ": replay file " + file + " cut at " + std::to_string(kMaxReplayBytes) + " bytes";
  return std::make_unique<SimPort>(spec, clock, TncEmulator::ParseReplay(text), tx_path, note);
}

}  // namespace platform::serial
