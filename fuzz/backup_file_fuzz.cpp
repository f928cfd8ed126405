// libFuzzer target of the backup file: the input is loaded as a backup from
// "BAKS\" the way FILE "Load" does, the first byte choosing replace or merge
// mode (merge into a station that already holds a few stations, positions,
// messages and ring lines) and DX-cluster mode.  Then the property that a
// save is stable: what the loaded station saves, loaded into a new station
// in replace mode, saves the same bytes again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_station.h"
#include "kivu/app/backup_file.h"

namespace {

using namespace kivu::fuzzing;

// What the station holds before a merge: its own status first, then two
// stations with positions, digipeater paths, traffic, messages, ring lines
// and heard counts.
constexpr const char* kStationBefore =
    "c,39.74,104.99,64\r\n"
    "l,KI0OWN    221200 >own status\r\n"
    "l,K1ABC     221150 >status of K1ABC\r\n"
    "l,K2DEF-9   221155 :KI0OWN   :hello{1\r\n"
    "d,*K1ABC>KIVU,RELAY\r\n"
    "d, K2DEF-9>KIVU,WIDE\r\n"
    "s,K1ABC    :reply{2\r\n"
    "t,K2DEF-9  221155 :hello{1\r\n"
    "p,K1ABC     @221150z3944.50N/10459.20W#digi\r\n"
    "p,K2DEF-9   !221155z4001.00N/10515.00W>090/025\r\n"
    "a,K2DEF-9   221155 :KI0OWN   :hello{1\r\n"
    "r,K2DEF-9>KI0OWN hello\r\n"
    "n,KI0OWN   ABC\r\n"
    "n,K1ABC    !!\"\r\n"
    "n,K2DEF-9  #\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool merge = (data[0] & 1) != 0;
  const int dx_cluster = (data[0] & 2) != 0 ? -1 : 0;
  const auto st = FreshStation();
  st->settings.DxClusterMode = dx_cluster;
  if (merge) kivu::LoadBackupLines(*st, FileLines(kStationBefore), true);
  WriteStationFile("BAKS/FUZZ.BK", Bytes(data + 1, size - 1));
  kivu::LoadBackup(*st, "FUZZ", !merge);
  const std::string saved = kivu::FormatBackup(*st);

  const auto again = FreshStation();
  again->settings.DxClusterMode = dx_cluster;
  kivu::LoadBackupLines(*again, FileLines(saved), true);
  const std::string saved_again = kivu::FormatBackup(*again);
  Require(saved == saved_again, "the backup saved changes when loaded and saved again", saved, saved_again);
  return 0;
}
