// "sim:FILE" and "sim:FILE?tx=PATH": the built-in TNC emulator on the
// station's clock.  FILE holds the monitor lines to replay (it must exist:
// /dev/null replays nothing); what the program sends is written to the
// transcript, FILE.tx unless PATH names another.
// While DTR is off the port's shared TNC/GPS switch has gone to the GPS side:
// the emulated TNC is not heard then, and what it says comes once DTR is back
// (no GPS is emulated on that side; the port is quiet).
// "df=UNIT" (after "?" or "&"): a DF unit wired to the TNC's port as well.
// UNIT holds its lines in the replay form; each comes at its time between the
// TNC's lines, and the unit signals it by holding DSR off from a second before
// until it is sent.  Otherwise DSR is on, as a TNC that is powered holds it.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

#include "shared/platform/clock.h"
#include "shared/platform/serial_kinds.h"
#include "shared/platform/tnc_emulator.h"

namespace platform::serial {
namespace {

constexpr std::size_t kMaxReplayBytes = 64 * 1024 * 1024;
constexpr std::string_view kTxOption = "tx=";
constexpr std::string_view kDfOption = "df=";
constexpr double kDsrLeadS = 1;  // the DF unit drops DSR this long before a line

class SimPort final : public SerialPort {
 public:
  SimPort(const std::string& spec, Clock& clock, std::vector<TncEmulator::ReplayLine> replay,
          std::vector<TncEmulator::ReplayLine> df_unit, const std::string& tx_path, const std::string& replay_note)
      : SerialPort(spec),
        clock_(clock),
        transcript_(tx_path, std::ios::out | std::ios::trunc),
        replay_lines_(replay.size()),
        tx_path_(tx_path),
        emulator_(std::move(replay), transcript_ ? &transcript_ : nullptr),
        df_unit_(std::move(df_unit)) {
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
  bool has_dsr() override { return true; }
  // Off while the DF unit is about to send a line.
  bool dsr() override {
    const double now = clock_.elapsed();
    for (std::size_t i = df_next_; i < df_unit_.size() && df_unit_[i].at_seconds - kDsrLeadS <= now; ++i)
      if (now < df_unit_[i].at_seconds) return false;
    return true;
  }

 protected:
  // The TNC's output and the DF unit's lines, in time order.
  void poll() override {
    if (!dtr()) return;
    const double now = clock_.elapsed();
    std::string out;
    for (; df_next_ < df_unit_.size() && df_unit_[df_next_].at_seconds <= now; ++df_next_) {
      out += emulator_.output(df_unit_[df_next_].at_seconds);
      out += df_unit_[df_next_].text + "\r\n";
    }
    receive(out + emulator_.output(now));
  }

 private:
  Clock& clock_;
  std::ofstream transcript_;
  std::size_t replay_lines_ = 0;
  std::string tx_path_;
  TncEmulator emulator_;  // after the transcript it writes to
  std::vector<TncEmulator::ReplayLine> df_unit_;
  std::size_t df_next_ = 0;  // the DF unit's next line to send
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

// Where the last "NAME=" led by "?" or "&" starts in the device text's file part.
std::size_t FindOption(const std::string& file, std::string_view name) {
  for (std::size_t at = file.rfind(name); at != std::string::npos && at > 0; at = file.rfind(name, at - 1)) {
    if (file[at - 1] == '?' || file[at - 1] == '&') return at;
  }
  return std::string::npos;
}

struct SimOptions {
  std::optional<std::string> tx;  // the transcript
  std::optional<std::string> df;  // the DF unit's lines
};

// The options come off the end of the file part, the last first; each value
// is the rest of the text, as typed.
SimOptions TakeOptions(std::string* file) {
  SimOptions taken;
  const std::pair<std::string_view, std::optional<std::string>*> names[] = {{kTxOption, &taken.tx},
                                                                            {kDfOption, &taken.df}};
  for (;;) {
    std::size_t last_at = std::string::npos;
    const std::pair<std::string_view, std::optional<std::string>*>* last = nullptr;
    for (const auto& name : names) {
      const std::size_t at = *name.second ? std::string::npos : FindOption(*file, name.first);
      if (at != std::string::npos && (last == nullptr || at > last_at)) {
        last = &name;
        last_at = at;
      }
    }
    if (last == nullptr) return taken;
    *last->second = file->substr(last_at + last->first.size());
    file->erase(last_at - 1);
  }
}

}  // namespace

std::unique_ptr<SerialPort> OpenSimPort(const std::string& spec, Clock& clock, std::string* error) {
  std::string file = spec.substr(4);
  const SimOptions options = TakeOptions(&file);
  std::string tx_path = options.tx.value_or("");
  if (options.tx && tx_path.empty()) {
    *error = spec + ": tx= needs a transcript file name";
    return nullptr;
  }
  std::string df_text;
  bool df_truncated = false;
  if (options.df && !ReadReplay(*options.df, &df_text, &df_truncated)) {
    *error = spec + ": df= needs the DF unit's lines; there is no file \"" + *options.df + "\"";
    return nullptr;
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
  if (df_truncated)
    note += (note.empty() ? spec : ";") + ": DF unit file " + *options.df + " cut at " +
            std::to_string(kMaxReplayBytes) + " bytes";
  return std::make_unique<SimPort>(spec, clock, TncEmulator::ParseReplay(text), TncEmulator::ParseReplay(df_text),
                                   tx_path, note);
}

}  // namespace platform::serial
