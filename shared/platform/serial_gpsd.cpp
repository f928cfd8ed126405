// "gpsd:HOST:PORT" (default "gpsd:" = 127.0.0.1:2947): a GPS shared through
// gpsd, the daemon that owns the receivers on a Linux machine.  The port
// connects as a client, asks for the receivers' sentences as they come
// (?WATCH={"enable":true,"nmea":true}) and delivers those lines as the
// receiver on a serial line would; gpsd's own JSON reports ("{"class":...})
// are dropped.  When gpsd restarts the link is made again and the watch
// asked for again.  gpsd takes commands, not data: what the station writes
// to this port is not sent, so that nothing heard on the air can reach it.
//
//   {"class":"VERSION","release":"3.22",...}     dropped
//   {"class":"DEVICES","devices":[]}             dropped; "no GPS receiver" told
//   $GPGGA,123519,4807.038,N,...*47              delivered with its CR LF
#include <algorithm>
#include <cctype>

#include "shared/platform/serial_kinds.h"

namespace platform::serial {
namespace {

constexpr const char* kDefaultHost = "127.0.0.1";
constexpr const char* kDefaultPort = "2947";
constexpr const char* kWatch = "?WATCH={\"enable\":true,\"nmea\":true}\n";
constexpr std::size_t kLongestLine = 1024;  // gpsd's longest report is far shorter
constexpr std::size_t kShownText = 40;      // of a line quoted in a notice

// Printable ASCII of text, at most kShownText characters.
std::string Shown(std::string_view text) {
  std::string shown;
  for (char ch : text.substr(0, kShownText)) shown += (ch >= ' ' && ch < 127) ? ch : '?';
  return shown;
}

// The text of "key":"..." in a JSON report, "" when absent.
std::string JsonText(std::string_view line, std::string_view key) {
  const std::string quoted = "\"" + std::string(key) + "\":\"";
  const std::size_t at = line.find(quoted);
  if (at == std::string_view::npos) return "";
  const std::size_t from = at + quoted.size();
  const std::size_t to = line.find('"', from);
  return Shown(line.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
}

class GpsdPort final : public SerialPort {
 public:
  GpsdPort(const std::string& spec, std::unique_ptr<SerialPort> link)
      : SerialPort(spec), link_(std::move(link)) {
    SerialPort::set_dtr(true);
    SerialPort::set_rts(true);
  }

  void write(std::string_view text) override {
    if (text.empty() || write_told_) return;
    write_told_ = true;
    notice(spec() + ": gpsd takes no data from the station; what is written to this port is not sent");
  }
  int wait_fd() const override { return link_->wait_fd(); }
  std::string describe() const override {
    const std::string inner = link_->describe();
    const std::string inner_spec = link_->spec();
    return spec() + inner.substr(std::min(inner.size(), inner_spec.size()));
  }

 protected:
  void poll() override {
    const int waiting = link_->waiting();
    link_->take_relinked();  // the watch is asked for on every link, below
    pass_notices();
    if (waiting > 0) take(link_->read(waiting));
    if (const int error_number = link_->take_error(); error_number != 0) fail(error_number);
  }

 private:
  // The link's notices, under this port's name; a new link asks for the watch.
  void pass_notices() {
    for (std::string text = link_->take_notice(); !text.empty(); text = link_->take_notice()) {
      if (text == link_->spec() + " linked") linked();
      if (text.starts_with(link_->spec())) text = spec() + text.substr(link_->spec().size());
      notice(text);
    }
  }

  void linked() {
    partial_.clear();
    skipping_ = false;
    garbage_told_ = false;
    link_->write(kWatch);
  }

  void take(std::string_view bytes) {
    for (char ch : bytes) {
      partial_ += ch;
      if (ch == '\n') {
        line(partial_);
        partial_.clear();
      } else if (partial_.size() > kLongestLine) {
        told_garbage(partial_);
        partial_.clear();
        skipping_ = true;
      }
    }
  }

  void line(const std::string& text) {
    if (skipping_) {  // the rest of an overlong line
      skipping_ = false;
      return;
    }
    if (text.starts_with("$") || text.starts_with("!")) return receive(text);
    if (text.starts_with("{")) return report(text);
    if (text.find_first_not_of("\r\n") != std::string::npos) told_garbage(text);
  }

  // gpsd's own JSON reports: only an error or a lack of receivers is told.
  void report(const std::string& text) {
    if (text.find("\"class\":\"ERROR\"") != std::string::npos)
      notice(spec() + ": gpsd says " + JsonText(text, "message"));
    if (text.find("\"class\":\"DEVICES\"") != std::string::npos &&
        text.find("\"devices\":[]") != std::string::npos)
      notice(spec() + ": gpsd reports no GPS receiver");
  }

  // Told once per link: gpsd does not send such lines, so something else answers.
  void told_garbage(const std::string& text) {
    if (garbage_told_) return;
    garbage_told_ = true;
    notice(spec() + ": not gpsd's NMEA or JSON, ignored: \"" + Shown(text) + "\"");
  }

  std::unique_ptr<SerialPort> link_;
  std::string partial_;
  bool skipping_ = false;
  bool garbage_told_ = false;
  bool write_told_ = false;
};

// "gpsd:", "gpsd:HOST", "gpsd:HOST:PORT", "gpsd::PORT", "gpsd:[::1]:PORT".
bool SplitGpsdSpec(const std::string& spec, std::string* host, std::string* port) {
  std::string rest = spec.substr(5);
  *host = kDefaultHost;
  *port = kDefaultPort;
  if (rest.empty()) return true;
  std::size_t colon = std::string::npos;
  if (rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string::npos) return false;
    if (close + 1 < rest.size()) {
      if (rest[close + 1] != ':') return false;
      colon = close + 1;
    }
  } else if (std::count(rest.begin(), rest.end(), ':') == 1) {
    colon = rest.find(':');
  } else if (rest.find(':') != std::string::npos) {
    return false;  // an IPv6 address goes in brackets
  }
  const std::string named_host = rest.substr(0, colon);
  if (!named_host.empty()) *host = named_host;
  if (colon != std::string::npos) *port = rest.substr(colon + 1);
  return !port->empty();
}

}  // namespace

std::unique_ptr<SerialPort> OpenGpsdPort(const std::string& spec, const SerialRetry& retry, std::string* error) {
  std::string host, port;
  if (!SplitGpsdSpec(spec, &host, &port)) {
    *error = spec + ": give gpsd:HOST:PORT, gpsd:HOST or gpsd: (127.0.0.1:2947)";
    return nullptr;
  }
  const std::string tcp = "tcp:" + host + ":" + port;
  std::string why;
  std::unique_ptr<SerialPort> link = OpenTcpPort(tcp, retry, &why);
  if (!link) {
    *error = spec + ": " + why.substr(std::min(why.size(), tcp.size() + 2));
    return nullptr;
  }
  return std::make_unique<GpsdPort>(spec, std::move(link));
}

}  // namespace platform::serial
