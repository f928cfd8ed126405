/*
 * Parses a map list, already split into lines, into its header values and entries. ParseMapList
 * hands the lines to ReadHeader for the first four, looks for the begin line from the fifth on,
 * and gives each line after it to ParseEntry. Missing lines and odd text raise no error here.
 */
#include "shared/maplist/map_list_file.h"

#include "shared/text/basic.h"

namespace maplist {
namespace {

struct NumberAndComment {
  float number = 0;
  std::string comment;
};

// "number, comment": the number up to the first comma, the comment after it.
NumberAndComment SplitHeaderLine(std::string_view line) {
  const std::size_t comma = line.find(',');
  NumberAndComment out;
  out.number = static_cast<float>(textutil::Val(line.substr(0, comma)));
  if (comma != std::string_view::npos) out.comment = textutil::Trim(line.substr(comma + 1));
  return out;
}

// The next comma-separated item of rest, which moves past it.
std::string_view NextItem(std::string_view* rest) {
  const std::size_t comma = rest->find(',');
  const std::string_view item = rest->substr(0, comma);
  *rest = comma == std::string_view::npos ? std::string_view{} : rest->substr(comma + 1);
  return item;
}

void ReadHeader(const std::vector<std::string>& lines, MapListFile* list) {
  float* values[] = {&list->DefaultLat, &list->DefaultLon, &list->DefaultRange, nullptr};
  for (std::size_t i = 0; i < 4; ++i) {
    // A missing header line is read as empty, so HeaderComments gets four items in any case and
    // the indexes 0 and 3 below are valid.
    const NumberAndComment part = SplitHeaderLine(i < lines.size() ? lines[i] : std::string{});
    if (values[i] != nullptr) *values[i] = part.number;
    list->HeaderComments.push_back(part.comment);
  }
  list->DefaultPlacement = textutil::Instr(list->HeaderComments[0], "DEFAULT") > 14;
  const std::string& symbols = list->HeaderComments[3];
  // 7 characters of mark and 15 symbols make 22; a comment of another length leaves SsidSymbols
  // empty.
  if (symbols.size() == 22 && symbols.starts_with(kSymbolsMark)) list->SsidSymbols = symbols.substr(7);
}

}  // namespace

MapListLine ParseEntry(std::string_view line) {
  MapListLine entry;
  std::string_view rest = line;
  entry.MapName = textutil::Left(NextItem(&rest), kMaxNameLength);
  entry.Lat = static_cast<float>(textutil::Val(NextItem(&rest)));
  entry.Lon = static_cast<float>(textutil::Val(NextItem(&rest)));
  entry.Range = static_cast<float>(textutil::Val(NextItem(&rest)));
  entry.Comment = std::string(rest);
  const unsigned char first = entry.MapName.empty() ? 0 : static_cast<unsigned char>(entry.MapName[0]);
  entry.active = first > ' ' && first != '*';
  return entry;
}

MapListFile ParseMapList(const std::vector<std::string>& lines) {
  MapListFile list;
  ReadHeader(lines, &list);
  std::size_t i = 4;
  // The ++i still runs after the match, so entries start on the line below it; without a match i
  // reaches the end and no entry is read.
  for (; i < lines.size() && !list.begin_found; ++i) list.begin_found = textutil::Trim(lines[i]) == kBeginLine;
  for (; i < lines.size(); ++i) list.entries.push_back(ParseEntry(lines[i]));
  return list;
}

}  // namespace maplist
