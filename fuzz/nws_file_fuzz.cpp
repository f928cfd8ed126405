// libFuzzer target of the NWS data file: the input is applied to a P-list
// with two weather stations and to their status lines.  Every record keeps
// its 80 columns free of control characters, and only weather stations'
// slots are reported updated.
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_station.h"
#include "kivu/decode/nws_data.h"

using namespace kivu::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<kivu::dx::NwsRecord, 5> pos{};
  pos[1].assign("KBOSHOME  >121212z4221.00N/07100.00W-home");
  pos[2].assign("KORH      @121212z4216.00N/07152.00WW/NWS data");
  pos[3].assign("KBOS      @121212z4221.00N/07100.00WW/NWS data");
  std::array<kivu::dx::NwsRecord, 4> latest{};
  latest[1].assign("KBOS      121212z   status");
  latest[2].assign("KORH      121212z   status");
  const auto updated = kivu::dx::ApplyNwsFile(Bytes(data, size), pos, 3, latest, 2);
  for (int slot : updated) Require(slot == 2 || slot == 3, "a slot updated that is no weather station");
  for (const auto& record : pos)
    for (char c : record.view()) Require(static_cast<unsigned char>(c) >= 32, "a control character in a record", record.view());
  for (const auto& record : latest)
    for (char c : record.view()) Require(static_cast<unsigned char>(c) >= 32, "a control character in a status", record.view());
  return 0;
}
