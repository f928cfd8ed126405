// libFuzzer target of the configuration file: the input is read as the
// station reads "\CFIG790.KIV" at start-up, then the property that saving is
// stable: what the read settings write, read into a new station, writes the
// same bytes again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/app/config_file.h"

namespace {

using namespace kivu::fuzzing;

std::string ReadAndWrite(std::string_view bytes) {
  const auto st = FreshStation();
  kivu::ParseConfig(*st, FileLines(bytes));
  return kivu::FormatConfig(*st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string written = ReadAndWrite(Bytes(data, size));
  const std::string again = ReadAndWrite(written);
  Require(written == again, "the configuration written changes when read and written again", written, again);
  return 0;
}
