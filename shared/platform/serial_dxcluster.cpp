// "dxcluster:HOST:PORT[?call=CALL&node=CALL]": a telnet DX-cluster node in
// place of the TNC.  The connection is a tcp: port (resolved once, retried
// every reconnect_s when it drops); DxClusterSession says what the station
// and the node get.  A link that comes back logs in again and is reported
// as relinked, so that the station sets its "TNC" up again (and with it
// tells the own call once more).
#include <utility>

#include "shared/platform/dx_cluster_session.h"
#include "shared/platform/serial_kinds.h"
#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace platform::serial {
namespace {

constexpr const char* kScheme = "dxcluster:";

class DxClusterPort final : public SerialPort {
 public:
  DxClusterPort(const std::string& spec, std::unique_ptr<SerialPort> link, const std::string& call,
                const std::string& node)
      : SerialPort(spec), link_(std::move(link)), session_(call, node) {
    SerialPort::set_dtr(true);
    SerialPort::set_rts(true);
  }

  void write(std::string_view text) override {
    const std::string to_node = session_.from_station(text);
    if (!to_node.empty()) link_->write(to_node);
    pass_on();
  }
  bool tx_empty() override { return link_->tx_empty(); }
  int wait_fd() const override { return link_->wait_fd(); }
  std::string describe() const override {
    std::string text = Renamed(link_->describe());
    if (session_.logged_in()) text += ", logged in as " + session_.own_call();
    return text;
  }

 protected:
  void poll() override {
    const std::string bytes = link_->read(static_cast<int>(kBufferSize));
    if (link_->take_relinked()) {
      session_.link_up();
      relinked();
    }
    const std::string login = session_.from_node(bytes);
    if (!login.empty()) link_->write(login);
    pass_on();
  }
  long counted_lines() const override { return session_.node_lines(); }

 private:
  // What the link and the session have for the station.
  void pass_on() {
    receive(session_.take_for_station());
    for (std::string& text : session_.take_notices()) notice(spec() + ": " + text);
    for (std::string text = link_->take_notice(); !text.empty(); text = link_->take_notice())
      notice(Renamed(text));
    if (const int error = link_->take_error()) fail(error);
  }

  // The tcp: link's own words, under this port's name.
  std::string Renamed(const std::string& text) const {
    const std::string& inner = link_->spec();
    if (!text.starts_with(inner)) return text;
    return spec() + text.substr(inner.size());
  }

  std::unique_ptr<SerialPort> link_;
  DxClusterSession session_;
};

// "call=W1ABC&node=GB7DXC": each option once at most, calls as AX.25 calls.
bool ParseOptions(const std::string& options, std::string* call, std::string* node, std::string* why) {
  std::size_t at = 0;
  while (at < options.size()) {
    const std::size_t end = std::min(options.find('&', at), options.size());
    const std::string item = options.substr(at, end - at);
    at = end + 1;
    const std::size_t equals = item.find('=');
    const std::string name = item.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : textutil::Ucase(item.substr(equals + 1));
    std::string* target = name == "call" ? call : name == "node" ? node : nullptr;
    if (target == nullptr || !target->empty()) {
      *why = "unknown or repeated option \"" + item + "\" (call=CALL, node=CALL)";
      return false;
    }
    if (!textutil::IsCallSign(value)) {
      *why = name + "=" + value + " is not a call sign";
      return false;
    }
    *target = value;
  }
  return true;
}

}  // namespace

std::unique_ptr<SerialPort> OpenDxClusterPort(const std::string& spec, const SerialRetry& retry, std::string* error) {
  const std::string rest = spec.substr(std::string(kScheme).size());
  const std::size_t question = rest.find('?');
  std::string call, node, why;
  if (question != std::string::npos && !ParseOptions(rest.substr(question + 1), &call, &node, &why)) {
    *error = spec + ": " + why;
    return nullptr;
  }
  const std::string address = rest.substr(0, question);
  std::string tcp_error;
  auto link = OpenTcpPort("tcp:" + address, retry, &tcp_error);
  if (!link) {
    *error = spec + ": give dxcluster:HOST:PORT with a port number 1-65535" +
             (tcp_error.find("give tcp:") == std::string::npos ? " (" + tcp_error + ")" : "");
    return nullptr;
  }
  return std::make_unique<DxClusterPort>(spec, std::move(link), call, node);
}

}  // namespace platform::serial
