/*
 * Checks how a file name is completed with a default directory and extension, by running one
 * comparison over a table of names.
 */
#include "shared/text/file_names.h"

#include <gtest/gtest.h>

namespace {

struct CompletionCase {
  const char* name;
  const char* dir;
  const char* ext;
  const char* completed;
};

class CompleteFileNameTest : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(CompleteFileNameTest, AddsDirectoryAndExtensionWhereMissing) {
  const CompletionCase& c = GetParam();
  EXPECT_EQ(textutil::CompleteFileName(c.name, c.dir, c.ext), c.completed) << c.name;
}

// The directory is left off when the name starts with "..\", a slash or a drive letter and colon;
// "1:FOO" has a digit there and gets it. A dot counts as an extension from the third character on,
// so "AB.C" stays and "A.B" becomes "A.B.BK". A directory ending in a backslash gets no second
// one, and an empty name stays empty.
INSTANTIATE_TEST_SUITE_P(
    Names, CompleteFileNameTest,
    ::testing::Values(
        CompletionCase{"BACKUP", "BAKS", "BK", "BAKS\\BACKUP.BK"},
        CompletionCase{"BACKUP.BK", "BAKS", "BK", "BAKS\\BACKUP.BK"},
        CompletionCase{"OLD.TXT", "BAKS", "BK", "BAKS\\OLD.TXT"},
        CompletionCase{"AB.C", "BAKS", "BK", "BAKS\\AB.C"},
        CompletionCase{"A.B", "BAKS", "BK", "BAKS\\A.B.BK"},
        CompletionCase{".X", "BAKS", "BK", "BAKS\\.X.BK"},
        CompletionCase{"..\\X", "BAKS", "BK", "..\\X.BK"},
        CompletionCase{"..\\X.Y", "BAKS", "BK", "..\\X.Y"},
        CompletionCase{"\\TK1", "HSTS", "HST", "\\TK1.HST"},
        CompletionCase{"/TK1", "HSTS", "HST", "/TK1.HST"},
        CompletionCase{"C:FOO", "BAKS", "BK", "C:FOO.BK"},
        CompletionCase{"d:\\FOO", "BAKS", "BK", "d:\\FOO.BK"},
        CompletionCase{"1:FOO", "BAKS", "BK", "BAKS\\1:FOO.BK"},
        CompletionCase{"TRACK", "", "DOS", "TRACK.DOS"},
        CompletionCase{"TRACK", "HSTS", "", "HSTS\\TRACK"},
        CompletionCase{"TRACK", "\\", "HST", "\\TRACK.HST"},
        CompletionCase{"SUB\\NAME", "MAPS", "MAP", "MAPS\\SUB\\NAME.MAP"},
        CompletionCase{"", "BAKS", "BK", ""}));

}  // namespace
