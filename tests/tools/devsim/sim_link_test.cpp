// The command-line and socket helpers all the device simulators share.
#include "tools/devsim/sim_link.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The refused texts include ones that strtod alone would accept: a leading blank, trailing
// letters, infinity, not-a-number, and 1e999, which overflows a double.
TEST(SimLinkTest, ANumberIsTheWholeTextAndFinite) {
  struct Case {
    const char* text;
    bool taken;
    double value;
  };
  for (const Case& c : {Case{"2", true, 2}, Case{"0.05", true, 0.05}, Case{"-5", true, -5}, Case{"1e3", true, 1000},
                        Case{"", false, 0}, Case{"5x", false, 0}, Case{" 5", false, 0}, Case{"inf", false, 0},
                        Case{"nan", false, 0}, Case{"1e999", false, 0}, Case{"abc", false, 0}}) {
    double value = -1;
    EXPECT_EQ(devsim::Number(c.text, &value), c.taken) << '"' << c.text << '"';
    // The value is compared only for accepted texts; what a refusal leaves in it is not laid down
    // here.
    if (c.taken) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
}

// True when something listens on the loopback port. The system completes the connection from the
// listen queue, so the listening side need not call accept for this to succeed.
bool Connects(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool linked = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return linked;
}

TEST(SimLinkTest, ListensOnAFreePortAndRefusesATakenOne) {
  int port = 0;
  const int fd = devsim::ListenLocal(&port, "test");
  ASSERT_GE(fd, 0);
  EXPECT_GT(port, 0) << "port 0 is told as the one taken";
  EXPECT_TRUE(Connects(port));
  // The first socket is still open at this point, which is what makes the port taken. A copy is
  // passed because ListenLocal writes through the pointer.
  int same = port;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(devsim::ListenLocal(&same, "test"), -1);
  // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
  // system's reason after it open.
  EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("test: cannot listen on 127.0.0.1:" + std::to_string(port), 0), 0u);
  ::close(fd);
}

TEST(SimLinkTest, ReadsAWholeFileOrSaysItCannot) {
  const std::string path = ::testing::TempDir() + "sim_link_test_" + std::to_string(::getpid());
  std::string text = "kept";
  // Nothing has created the file yet, so the read must fail and leave the caller's text as it was.
  EXPECT_FALSE(devsim::ReadWholeFile(path, &text));
  EXPECT_EQ(text, "kept");
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  // The length is given explicitly because the data holds a zero byte, at which a C string would
  // end; the comparison below does the same.
  std::fwrite("a\r\n\0b", 1, 5, out);
  std::fclose(out);
  EXPECT_TRUE(devsim::ReadWholeFile(path, &text));
  EXPECT_EQ(text, std::string("a\r\n\0b", 5));
  std::remove(path.c_str());
}

}  // namespace
