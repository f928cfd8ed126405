// libFuzzer target of what a DX-cluster node sends a dxcluster: port: the
// input, in chunks, as the node's bytes, with a station writing its set-up
// in between.  The station gets only whole lines in monitor form (or the
// TNC's prompt), with no control character but BEL, and the node gets
// nothing but the one login.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_station.h"
#include "shared/platform/dx_cluster_session.h"

using namespace kivu::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::DxClusterSession session("", "");
  std::string to_node;
  const std::string_view bytes = Bytes(data, size);
  for (std::size_t at = 0; at < bytes.size(); at += 7) {
    to_node += session.from_node(bytes.substr(at, 7));
    if (at == 14) {
      to_node += session.from_station("\x03");
      to_node += session.from_station("MYCALL W1ABC");
      to_node += session.from_station("\r");
      to_node += session.from_station("!4221.00N/07100.00W-beacon\r");
    }
  }
  Require(to_node.empty() || to_node == "W1ABC\r\n", "the node got more than the login", to_node);
  std::string heard = session.take_for_station();
  for (const std::string prompt : {"\r\ncmd:"}) {
    for (std::size_t at = heard.find(prompt); at != std::string::npos; at = heard.find(prompt)) heard.erase(at, prompt.size());
  }
  for (std::size_t at = 0; at < heard.size();) {
    const std::size_t end = heard.find("\r\n", at);
    Require(end != std::string::npos, "a line without its end", heard.substr(at));
    const std::string line = heard.substr(at, end - at);
    Require(line.starts_with("DXNODE>DX:"), "a line not in monitor form", line);
    for (char c : line) Require(static_cast<unsigned char>(c) >= 32 || c == '\a', "a control character", line);
    at = end + 2;
  }
  return 0;
}
