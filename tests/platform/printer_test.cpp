/*
 * Prints lines through a Printer set up on a station directory and reads back what arrived.
 * Without a command, lines are appended to a DOS text file under that directory; with one, they go
 * to the command's input instead. Each print_line() answers 0 or an error number.
 */
#include "shared/platform/printer.h"

#include <gtest/gtest.h>

#include "shared/platform/error_numbers.h"
#include "shared/platform/station_files.h"
#include "tests/platform/station_fixture.h"

namespace {

using platform::Printer;
using platform::StationFiles;

TEST_F(StationFilesTest, PrinterAppendsDosLinesToItsFile) {
  StationFiles files(root_);
  Printer printer(files);
  EXPECT_EQ(printer.print_line("N0CALL>KIVU:>Startup."), 0);
  EXPECT_EQ(printer.print_line(""), 0);
  EXPECT_EQ(Get(root_ / "LPT1.TXT"), "N0CALL>KIVU:>Startup.\r\n\r\n");
  // A failed line does no lasting harm: the same printer works once it is given a name in a
  // directory that exists.
  Printer other(files, "LOGS\\PRINT.TXT");
  EXPECT_EQ(other.print_line("x"), platform::kPathNotFound);
  other.set_file_name("BAKS\\PRINT.TXT");
  EXPECT_EQ(other.print_line("x"), 0);
  EXPECT_EQ(Get(root_ / "BAKS" / "PRINT.TXT"), "x\r\n");
}

TEST_F(StationFilesTest, PrinterCommandGetsEachLineOnItsInput) {
  StationFiles files(root_);
  Printer printer(files, "LPT1.TXT", "cat >> printed.txt");
  EXPECT_EQ(printer.print_line("line one"), 0);
  EXPECT_EQ(printer.print_line("line two"), 0);
  EXPECT_EQ(Get(root_ / "printed.txt"), "line one\nline two\n");
  EXPECT_FALSE(std::filesystem::exists(root_ / "LPT1.TXT"));
}

TEST_F(StationFilesTest, PrinterCommandFailureIsADeviceFault) {
  StationFiles files(root_);
  Printer failing(files, "LPT1.TXT", "exit 1");
  EXPECT_EQ(failing.print_line("x"), platform::kDeviceFault);
  // A command that goes away without reading cannot take the program with it.
  Printer deaf(files, "LPT1.TXT", "exec 0<&-; exit 0");
  // This is more text than a Linux pipe usually holds (64 KiB), so the write cannot finish unread.
  // The command itself exits with 0.
  EXPECT_EQ(deaf.print_line(std::string(200000, 'x')), platform::kDeviceFault);
  Printer missing(files, "LPT1.TXT", "no-such-printer-command-here 2>/dev/null");
  EXPECT_EQ(missing.print_line("x"), platform::kDeviceFault);
}

}  // namespace
