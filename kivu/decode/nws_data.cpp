/*
 * Applies a text of weather reports, one station to a line, to two lists of 80-column records.
 * ParseNwsLine cuts a line into ready column texts; ApplyNwsFile finds the station's slot by its
 * first four characters, writes time and weather there, then passes that time on to the matching
 * status lines. Slots count from 1, so element 0 of either list is left alone and a slot of 0
 * means not found.
 */
#include "kivu/decode/nws_data.h"

#include <algorithm>

#include "shared/text/basic.h"
#include "shared/text/safe_text.h"

namespace kivu::dx {
namespace {

using textutil::Instr;
using textutil::Mid;
using textutil::Right;

constexpr int kWeatherAt = 38;
constexpr int kWeatherWidth = 33;
constexpr int kGarbledWidth = 36;

}  // namespace

NwsLine ParseNwsLine(std::string_view raw) {
  NwsLine nws;
  const std::string line = textutil::BlankBelowBlank(raw);
  const int f1 = Instr(line, "/");
  const int f2 = f1 > 0 ? Instr(f1 + 1, line, "/") : 0;
  const int f3 = f2 > 0 ? Instr(f2 + 1, line, "/") : 0;
  // A missing "/" leaves the later positions at 0, so testing f3 covers all three. The length test
  // catches "///", which is too short for a key.
  if (f3 == 0 || line.size() < 4) return nws;
  nws.usable = true;
  nws.key = textutil::Left(line, 4);
  nws.time = Mid(line, 8, 4);
  // The added "0" and the cut to three characters bring "23" and "023" alike to "/t023".
  const std::string temperature = "/t" + Right("0" + Mid(line, f1 + 1, f2 - f1 - 1), 3);
  const std::string dew_point = "d" + Right("0" + Mid(line, f2 + 1, f3 - f2 - 1), 3);
  const std::string direction = Mid(line, f3 + 1, 2) + "0";
  const std::string speed = "0" + Mid(line, f3 + 3, 2);
  const std::string pressure = "b" + Mid(line, f3 + 6, 3) + "0";
  // Compared as text, as the values stand; a north wind's "360" is no fault.
  nws.garbled = dew_point > "d130" || temperature > "/t130" || direction > "360";
  // Letters sort above digits, so a temperature "M05" makes "/tM05", exceeds "/t130" and gets the
  // mark. A line with 023/015/2210/015 gives "220/010/t023d015b0150/NWS data".
  nws.weather = nws.garbled ? kNwsGarbled + std::string(kGarbledWidth - 17, ' ')
                            : textutil::Left(direction + "/" + speed + temperature + dew_point + pressure + "/NWS data",
                                             kWeatherWidth);
  nws.status = Mid(line, 5, 3) + Mid(line, 13);
  return nws;
}

int NwsSearchStart(std::span<const NwsRecord> pos_list, int count) {
  for (int slot = 1; slot <= count && slot < static_cast<int>(pos_list.size()); ++slot) {
    if (pos_list[static_cast<std::size_t>(slot)].col(37) == 'W') return slot;
  }
  return 0;
}

int FindNwsStation(std::span<const NwsRecord> pos_list, int from, int count, std::string_view key) {
  // A start of 0, when no slot shows "W", becomes 1 and the whole list is searched.
  for (int slot = std::max(from, 1); slot <= count && slot < static_cast<int>(pos_list.size()); ++slot) {
    if (pos_list[static_cast<std::size_t>(slot)].cols(1, 4) == key) return slot;
  }
  return 0;
}

void ApplyNwsToPos(NwsRecord& record, const NwsLine& nws) {
  // The day in columns 12-13 stays as it was.
  record.setCols(14, 17, nws.time);
  // The whole field, so that no tail of an older, longer report stays behind.
  const int last = std::max(kWeatherAt + kWeatherWidth - 1, kWeatherAt + static_cast<int>(nws.weather.size()) - 1);
  record.setCols(kWeatherAt, last, nws.weather);
}

void ApplyNwsToLatest(NwsRecord& status, const NwsLine& nws, std::string_view updated_time) {
  status.setCols(26, nws.status);
  status.setCols(21, 24, updated_time);
}

std::vector<int> ApplyNwsFile(std::string_view file_text, std::span<NwsRecord> pos_list, int pos_count,
                              std::span<NwsRecord> latest_list, int latest_count) {
  std::vector<int> updated;
  // Keeps every slot inside its list; an empty list gives -1 and its loops do not run.
  pos_count = std::min(pos_count, static_cast<int>(pos_list.size()) - 1);
  latest_count = std::min(latest_count, static_cast<int>(latest_list.size()) - 1);
  // Found once for the whole file, which holds because the updates below never write column 37.
  const int start = NwsSearchStart(pos_list, pos_count);
  std::size_t at = 0;
  while (at < file_text.size()) {
    // A CR LF pair yields an empty line in between, which is skipped as unusable.
    const std::size_t end = std::min(file_text.find_first_of("\r\n", at), file_text.size());
    const NwsLine nws = ParseNwsLine(file_text.substr(at, end - at));
    at = end + 1;
    if (!nws.usable) continue;
    const int slot = FindNwsStation(pos_list, start, pos_count, nws.key);
    if (slot == 0) continue;
    NwsRecord& record = pos_list[static_cast<std::size_t>(slot)];
    ApplyNwsToPos(record, nws);
    // A station reported twice is listed twice, and its later line overwrites the earlier.
    updated.push_back(slot);
    for (int i = 1; i <= latest_count; ++i) {
      NwsRecord& status = latest_list[static_cast<std::size_t>(i)];
      if (status.cols(1, 4) == nws.key) ApplyNwsToLatest(status, nws, record.cols(14, 17));
    }
  }
  return updated;
}

}  // namespace kivu::dx
