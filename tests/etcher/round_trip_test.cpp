// Every bundled map loads and saves back byte for byte, in each encoding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "etcher/file_commands.h"

namespace etcher {
namespace {

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// What a save writes after a load of bytes, in encoding.
std::string LoadThenSave(const std::string& bytes, mapfile::Encoding encoding) {
  MapModel model;
  View view;
  EXPECT_FALSE(TakeMap(model, view, bytes).has_value());
  return mapfile::WriteMap(model.map, encoding).bytes;
}

// A bundled map saved in its own encoding gives its own bytes back, labels
// and all; saved in any encoding, it saves again the same.
TEST(RoundTrip, BundledMapsSaveBackByteIdentical) {
  const auto dir = std::filesystem::path(KIVU_SOURCE_DIR) / "data/station/MAPS";
  int maps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".MAP") continue;
    const std::string original = Bytes(entry.path());
    const mapfile::Encoding own = mapfile::EncodingOf(mapfile::ReadMap(original).map.FormatLine);
    EXPECT_EQ(LoadThenSave(original, own), original) << entry.path().filename();
    for (auto encoding : {mapfile::Encoding::Normal, mapfile::Encoding::Compressed, mapfile::Encoding::LineFormat}) {
      const std::string saved = LoadThenSave(original, encoding);
      EXPECT_EQ(LoadThenSave(saved, encoding), saved) << entry.path().filename() << " in encoding "
                                                      << static_cast<int>(encoding);
    }
    ++maps;
  }
  EXPECT_GT(maps, 0);
}

}  // namespace
}  // namespace etcher
