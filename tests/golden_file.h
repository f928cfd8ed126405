#pragma once
// Golden files: what a test produces compared with a checked-in copy.
//
// KIVU_UPDATE_GOLDEN=1 (and only the value 1) means one thing everywhere:
// every golden test writes what it produced over its golden file instead of
// comparing, and passes.  `cmake --build build --target regen-golden` (or
// scripts/regen-golden.sh) runs the tests that way; `git diff` then shows
// what changed, and the commit that keeps a changed golden file says why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace golden {

// True when the golden files are being rewritten.
inline bool Regenerating() {
  const char* value = std::getenv("KIVU_UPDATE_GOLDEN");
  return value != nullptr && std::string(value) == "1";
}

// The whole file as bytes; "" when it is missing.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file without its lines that start with '#' (a golden file's header).
inline std::string ReadWithoutComments(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line, text;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] != '#') text += line + "\n";
  }
  return text;
}

inline void Write(const std::filesystem::path& path, const std::string& text) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string Advice(const std::filesystem::path& path) {
  return "golden " + path.string() + " (KIVU_UPDATE_GOLDEN=1, or the regen-golden target, rewrites it)";
}

// actual against the golden file byte for byte.
inline void Expect(const std::filesystem::path& path, const std::string& actual) {
  if (Regenerating()) {
    Write(path, actual);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << Advice(path) << " is missing";
  EXPECT_EQ(ReadAll(path), actual) << Advice(path);
}

// actual against a golden file that opens with a header of '#' lines
// (header: the lines with their "# ", each ending in a newline); the header
// is written when the file is rewritten and skipped when it is compared.
inline void ExpectWithHeader(const std::filesystem::path& path, const std::string& header, const std::string& actual) {
  if (Regenerating()) {
    Write(path, header + actual);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << Advice(path) << " is missing";
  EXPECT_EQ(ReadWithoutComments(path), actual) << Advice(path);
}

}  // namespace golden
