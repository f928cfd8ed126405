// "tcp:HOST:PORT?OPTIONS": a server of monitor lines (a live feed of heard
// packets) behind a TNC of our own, so that the station's TNC set-up never
// reaches the server.  Options, joined by "&", values with %XX escapes:
//   server          a line server with no other option
//   login=TEXT      a line sent each time the link is made, "{CALL}" being
//                   the station's own call (the MYCALL the station sets; the
//                   line waits for it)
//   keepalive=S     a "#keepalive" line when nothing was sent for S seconds
//   transmit=1      the station's packets go to the server as monitor lines;
//                   without it the port only listens, and says so once
//   tx=FILE         the TNC dialogue's transcript, as the sim: port writes it
// Lines from the server end in CR, LF or both; those beginning "#" are the
// server's comments and are not passed on, nor are empty ones; a line longer
// than the TNC's is dropped with a notice.
#include <algorithm>

#include "shared/platform/serial_kinds.h"
#include "shared/platform/serial_tnc_link.h"

namespace platform::serial {
namespace {

constexpr std::size_t kMaxLineBytes = 1024;
constexpr int kMaxKeepalive_s = 86400;
constexpr const char* kCallField = "{CALL}";
constexpr const char* kKeepalive = "#keepalive\r\n";

class LineRadio final : public TncRadio {
 public:
  LineRadio(SerialPort& link, bool transmit) : link_(link), transmit_(transmit) {}

  void send(const std::string& source, const tnc::Unproto& unproto, const std::string& text,
            double now_s) override {
    if (!transmit_) {
      ++held_back_;
      return;
    }
    link_.write(tnc::MonitorLine(source, unproto, 0, text) + "\r\n");
    last_sent_s_ = now_s;
  }
  void heard(double now_s, std::deque<HeardLine>* lines) override {
    while (!pending_.empty()) {
      lines->push_back(std::move(pending_.front()));
      pending_.pop_front();
    }
  }
  void hear(std::string line, double now_s) { pending_.push_back({now_s, std::move(line)}); }

  std::size_t held_back() const { return held_back_; }
  double last_sent_s() const { return last_sent_s_; }
  void sent(double now_s) { last_sent_s_ = now_s; }

 private:
  SerialPort& link_;
  bool transmit_ = false;
  std::size_t held_back_ = 0;
  double last_sent_s_ = 0;
  std::deque<HeardLine> pending_;
};

struct LineOptions {
  std::string login;  // "" for none
  int keepalive_s = 0;
  bool transmit = false;
  std::string tx_path;
};

class LineServerPort final : public TncLinkPort {
 public:
  LineServerPort(const std::string& spec, std::unique_ptr<SerialPort> link, Clock& clock, const LineOptions& options)
      : TncLinkPort(spec, std::move(link), clock, options.tx_path), options_(options) {
    auto radio = std::make_unique<LineRadio>(this->link(), options.transmit);
    radio_ = radio.get();
    start(std::move(radio));
  }

  std::string describe() const override {
    return spec() + ": line server, " + (options_.transmit ? "transmitting" : "receive-only") + ", " +
           link().describe();
  }

 protected:
  void pump(double now_s) override {
    std::string bytes = link().read(static_cast<int>(kLinkBufferSize));
    if (link().take_relinked()) login_sent_ = false;
    take_lines(bytes, now_s);
    if (link().linked()) {
      send_login(now_s);
      const bool logged_in = login_sent_ || options_.login.empty();
      if (logged_in && options_.keepalive_s > 0 && now_s - radio_->last_sent_s() >= options_.keepalive_s)
        send(kKeepalive, now_s);
    }
    take_link_events("");
    if (radio_->held_back() > 0 && !told_receive_only_) {
      told_receive_only_ = true;
      notice(spec() + ": receive-only, packets are not sent to the server (add &transmit=1 to send)");
    }
  }

 private:
  void send(const std::string& text, double now_s) {
    link().write(text);
    radio_->sent(now_s);
  }

  void send_login(double now_s) {
    if (login_sent_ || options_.login.empty()) return;
    std::string line = options_.login;
    if (line.find(kCallField) != std::string::npos) {
      if (!tnc().mycall_given()) return;  // the station has not set its call yet
      const std::string call = tnc().setting("MYCALL");
      for (std::size_t at = line.find(kCallField); at != std::string::npos; at = line.find(kCallField, at + call.size()))
        line.replace(at, std::string(kCallField).size(), call);
    }
    send(line + "\r\n", now_s);
    login_sent_ = true;
  }

  void take_lines(const std::string& bytes, double now_s) {
    for (const char c : bytes) {
      if (c != '\r' && c != '\n') {
        if (partial_.size() < kMaxLineBytes) partial_.push_back(c);
        else overlong_ = true;
        continue;
      }
      if (overlong_) notice(spec() + ": dropped a line of more than " + std::to_string(kMaxLineBytes) + " characters");
      else if (!partial_.empty() && partial_[0] != '#') radio_->hear(partial_, now_s);
      partial_.clear();
      overlong_ = false;
    }
  }

  LineOptions options_;
  LineRadio* radio_ = nullptr;
  std::string partial_;
  bool overlong_ = false;
  bool login_sent_ = false;
  bool told_receive_only_ = false;
};

bool ReadOptions(const std::string& spec, const std::map<std::string, std::string>& given, LineOptions* options,
                 std::string* error) {
  for (const auto& [name, value] : given) {
    if (name == "login") {
      if (std::any_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; })) {
        *error = spec + ": the login line may not hold control characters";
        return false;
      }
      options->login = value;
    } else if (name == "keepalive") {
      if (value.empty() || value.size() > 5 || value.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(value) < 1 || std::stoi(value) > kMaxKeepalive_s) {
        *error = spec + ": keepalive wants a number of seconds 1-" + std::to_string(kMaxKeepalive_s);
        return false;
      }
      options->keepalive_s = std::stoi(value);
    } else if (name == "transmit") {
      if (value != "1" && value != "0") {
        *error = spec + ": transmit wants 1 (send to the server) or 0";
        return false;
      }
      options->transmit = value == "1";
    } else if (name == "tx") {
      options->tx_path = value;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SerialPort> OpenLineServerPort(const std::string& spec, Clock& clock, const SerialRetry& retry,
                                               std::string* error) {
  std::string base;
  std::map<std::string, std::string> given;
  LineOptions options;
  if (!SplitOptions(spec, {"server", "login", "keepalive", "transmit", "tx"}, &base, &given, error) ||
      !ReadOptions(spec, given, &options, error))
    return nullptr;
  auto link = OpenTcpPort(base, retry, error, kLinkBufferSize);
  if (!link) return nullptr;
  return std::make_unique<LineServerPort>(spec, std::move(link), clock, options);
}

}  // namespace platform::serial
