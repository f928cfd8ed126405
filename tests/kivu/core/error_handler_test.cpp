/*
 * Feeds error numbers to OnError and checks the message on the screen, the tone, the counters and
 * the Resume value that tells the caller how to go on. WithErrorHandler is then run around small
 * functions that return an error number, 0 meaning success, to count its retries. ErrorNumberOf is
 * checked last, as the step that turns a thrown exception into such a number.
 */
#include "kivu/station/error_handler.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "shared/platform/error_numbers.h"
#include "tests/kivu/station_fixture.h"

namespace kivu {
namespace {

using testing::StationTest;

class ErrorHandlerTest : public StationTest {};

TEST_F(ErrorHandlerTest, MessagesAndWhereTheProgramGoesOn) {
  // Three of the expected messages begin with this name, so it has to be set before the loop.
  st().errors.FileName = "\\CFIG790.KIV";
  struct Case {
    int number;
    const char* message;  // at row 1, column 52
    Resume resume;
    bool tone;
  };
  const Case cases[] = {
      {platform::kDeviceIoError, "  I/O-glitch-", Resume::kRetry, false},
      {platform::kCommBufferOverflow, " Comm-buffer-overflow", Resume::kNext, false},
      {platform::kDeviceFault, " *DEVICE FAULT* ", Resume::kNext, true},
      {platform::kOutOfPaper, " *DEVICE FAULT* ", Resume::kNext, true},
      {platform::kFileNotFound, "\\CFIG790.KIV-NotFound", Resume::kNext, true},
      {platform::kBadFileNumber, "\\CFIG790.KIV-Bad#", Resume::kNext, true},
      {platform::kBadFileName, "\\CFIG790.KIV-BadName", Resume::kNext, true},
      {platform::kInputPastEnd, "", Resume::kNext, true},
      {platform::kPathNotFound, "ERROR! Check your KIVU SUBDIRECTORIES", Resume::kNext, true},
  };
  int count = 0;
  for (const Case& c : cases) {
    screen().cls();
    // Emptied for each case, so that a tone found afterwards comes from this call and not from an
    // earlier one.
    tones().tones.clear();
    EXPECT_EQ(OnError(st(), c.number), c.resume) << c.number;
    EXPECT_EQ(st().errors.ErrorCode, c.number);
    EXPECT_EQ(st().errors.ErrorCount, ++count);
    // Columns 52 to 80 hold 29 characters. The longest message has 37 and is compared as "ERROR!
    // Check your KIVU SUBDIR".
    const std::string text = std::string(c.message).substr(0, 29);  // what fits before column 80
    EXPECT_EQ(screen().text_at(1, 52, static_cast<int>(text.size())), text) << c.number;
    EXPECT_EQ(!tones().tones.empty(), c.tone) << c.number;
  }
}

TEST_F(ErrorHandlerTest, OverflowIsQuietWithAGpsAndEndsTerminalTrace) {
  st().settings.AuxGps = true;
  st().errors.TraceText = "TNCcomms";
  EXPECT_EQ(OnError(st(), platform::kCommBufferOverflow), Resume::kNext);
  // The 21 columns are the full length of " Comm-buffer-overflow", which the same error prints
  // when no GPS is set.
  EXPECT_EQ(screen().text_at(1, 52, 21), std::string(21, ' '));
  EXPECT_EQ(st().errors.TraceText, "");
}

TEST_F(ErrorHandlerTest, UnexpectedErrorAnsweredWithEnterReturnsToTheLoopWithTablesIntact) {
  st().tables.LatestCount = 1;
  st().tables.LatestList[1].assign("W0ABC     221200 >Hello");
  st().CurLatest = 1;
  st().CurPos = -1;
  st().errors.TraceText = "In DoRcvPkt";
  // The answer is queued first because OnError asks its question and reads the reply before it
  // returns.
  type("\r");
  EXPECT_EQ(OnError(st(), 11), Resume::kMainLoop);
  EXPECT_EQ(st().errors.ErrorCode, 0);
  EXPECT_EQ(st().tables.LatestCount, 1);
  EXPECT_EQ(st().tables.LatestList[1].trimmed(), "W0ABC     221200 >Hello");
  bool diagnostic = false, question = false;
  // The rows of the two lines are not fixed by the test, so the whole screen is searched. rfind
  // with position 0 matches only at the start of a row.
  for (int row = 1; row <= 25; ++row) {
    const std::string text = screen().text_row(row);
    diagnostic |= text.rfind("LM,PM: 1 -1 A$:C$:ES$In DoRcvPkt", 0) == 0;
    question |= text.rfind("OOOPS! ERR number  11   Hit ENTER to resume or Q to Quit", 0) == 0;
  }
  EXPECT_TRUE(diagnostic);
  EXPECT_TRUE(question);
}

TEST_F(ErrorHandlerTest, UnexpectedErrorAnsweredWithQEndsTheProgram) {
  type("Q\r");
  EXPECT_EQ(OnError(st(), platform::kOutOfMemory), Resume::kEndProgram);
  bool memory = false;
  for (int row = 1; row <= 25; ++row)
    memory |= screen().text_row(row).rfind("OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...", 0) == 0;
  EXPECT_TRUE(memory);
}

TEST_F(ErrorHandlerTest, RetriesAGlitchAFewTimesOnly) {
  int calls = 0;
  // Calls 1 and 2 report the glitch and call 3 returns 0, so the error never reaches the caller.
  EXPECT_EQ(WithErrorHandler(st(), [&] { return ++calls < 3 ? platform::kDeviceIoError : 0; }), 0);
  EXPECT_EQ(calls, 3);
  calls = 0;
  // With a glitch that does not go away the function runs four times, the first try and three
  // retries, and then its error number is handed back.
  EXPECT_EQ(WithErrorHandler(st(), [&] { return ++calls, platform::kDeviceIoError; }), platform::kDeviceIoError);
  EXPECT_EQ(calls, 4);
}

TEST(ErrorNumberOf, ExceptionsBecomeErrorNumbers) {
  auto number = [](auto thrower) {
    try {
      thrower();
    } catch (...) {
      // Has to be called inside the catch block, since std::current_exception is empty once the
      // handler is left. The -1 below stands for a thrower that threw nothing.
      return ErrorNumberOf(std::current_exception());
    }
    return -1;
  };
  EXPECT_EQ(number([] { throw StationError(62); }), 62);
  EXPECT_EQ(number([] { throw std::bad_alloc(); }), platform::kOutOfMemory);
  EXPECT_EQ(number([] { throw std::out_of_range("x"); }), platform::kIllegalFunctionCall);
}

}  // namespace
}  // namespace kivu
