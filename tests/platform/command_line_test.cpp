/*
 * Passes argument lists, without a program name, to ParseCommandLine and checks the CommandLine it
 * fills or the error it reports. DOS-style switches and long options go through the same parser.
 */
#include "shared/platform/command_line.h"

#include <gtest/gtest.h>

namespace kivu {
namespace {

CommandLine Parse(std::vector<std::string> args) {
  std::string error;
  auto line = ParseCommandLine(args, &error);
  EXPECT_TRUE(line) << error;
  // A failed parse yields a default CommandLine, so the caller's checks still run and nothing
  // empty is dereferenced.
  return line.value_or(CommandLine{});
}

// A switch other than /B becomes the extension, in upper case and cut to three characters:
// /WXSTATION gives "WXS". /B leaves the extension at "KIV".
TEST(CommandLine, DosSwitches) {
  EXPECT_TRUE(Parse({"/B"}).reload_backup);
  EXPECT_TRUE(Parse({"/b"}).reload_backup);
  EXPECT_EQ(Parse({"/B"}).config_extension, "KIV");
  EXPECT_EQ(Parse({"/mob"}).config_extension, "MOB");
  EXPECT_FALSE(Parse({"/mob"}).reload_backup);
  EXPECT_EQ(Parse({"/WXSTATION"}).config_extension, "WXS");
  const CommandLine both = Parse({"/B", "/GPS"});
  EXPECT_TRUE(both.reload_backup);
  EXPECT_EQ(both.config_extension, "GPS");
  EXPECT_EQ(Parse({}).config_extension, "KIV");
}

TEST(CommandLine, Options) {
  const CommandLine line = Parse({"--headless", "--home", "/tmp/st", "--keys", "-", "--clock",
                                  "2026-12-22T12:00:00", "--com1", "sim:x.log", "--com4", "pty",
                                  "--linger", "2.5", "--shot", "s.png"});
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.home, "/tmp/st");
  EXPECT_EQ(line.keys_file, "-");
  EXPECT_EQ(line.clock_start, "2026-12-22T12:00:00");
  // Ports are numbered from 1 and stored from 0, so --com4 fills com[3].
  EXPECT_EQ(line.com[0], "sim:x.log");
  EXPECT_EQ(line.com[3], "pty");
  EXPECT_DOUBLE_EQ(line.linger_s, 2.5);
  EXPECT_EQ(line.shot_file, "s.png");
  EXPECT_FALSE(line.version);
  EXPECT_TRUE(Parse({"--version"}).version);
  EXPECT_EQ(StationHome(line), "/tmp/st");
}

TEST(CommandLine, RefusesMalformedLines) {
  // Covers a missing value, a value that is no number, a negative time, a port above 4 and an
  // unknown option.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--home"}, {"--linger", "soon"}, {"--linger", "-1"}, {"--com5", "pty"}, {"--frobnicate"}}) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace kivu
