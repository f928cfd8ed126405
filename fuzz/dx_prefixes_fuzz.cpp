// libFuzzer target of the prefix table SYSTEM\DXcalls.dat: the input is read
// as the table, then looked up with keys made from its own bytes.  The table
// never holds more than 450 entries, each of 3 characters, and a lookup
// gives a position text of 18 characters or nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/decode/dx_prefix_labels.h"
#include "kivu/decode/dx_prefixes.h"

using namespace kivu::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = Bytes(data, size);
  const kivu::dx::DxPrefixTable table = kivu::dx::ReadDxPrefixTable(bytes);
  Require(table.entries.size() <= static_cast<std::size_t>(kivu::dx::kMaxDxPrefixes), "more than 450 entries");
  for (const kivu::dx::DxPrefix& entry : table.entries) Require(entry.prefix.size() == 3, "a prefix not of 3", entry.prefix);
  for (std::size_t at = 0; at + 3 <= size && at < 64; at += 3) {
    const std::string key = kivu::dx::DxPrefixKey(bytes.substr(at, 9));
    Require(key.size() == 3, "a key not of 3", key);
    for (float r : {0.0f, 0.5f, 0.999f}) {
      const std::string text = kivu::dx::LookupDxPrefix(table, key, {r, r});
      Require(text.empty() || text.size() == 18, "a position text not of 18", text);
    }
  }
  const auto labels = kivu::dx::DxPrefixLabels(
      table, [](float lat, float lon) { return kivu::dx::ScreenPoint_px{(180 - lon) * 1.7f, (90 - lat) * 1.9f}; }, 14,
      1.0f);
  for (const auto& label : labels) Require(!label.text.empty() && label.text.size() <= 3, "a label", label.text);
  return 0;
}
