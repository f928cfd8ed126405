// The pages' text codes: each page has its own, and reads back as that page.
#include "kivu/model/page.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kivu {
namespace {

TEST(PageCodeTest, EveryPageReadsBackFromItsCode) {
  std::set<std::string_view> codes;
  for (const Page page : kAllPages) {
    EXPECT_EQ(PageFromCode(PageCode(page)), page) << PageCode(page);
    // insert reports false for a code already in the set, so two pages that share a code fail
    // here.
    EXPECT_TRUE(codes.insert(PageCode(page)).second) << PageCode(page);
  }
}

TEST(PageCodeTest, CodesAreTheScreenNames) {
  const std::pair<Page, const char*> cases[] = {
      {Page::kMap, "MAP"},       {Page::kPositions, "POSITS"}, {Page::kJustPositions, "POSITS-J"},
      {Page::kLatest, "LSL"},    {Page::kHeard, "LSH"},        {Page::kDigis, "LSD"},
      {Page::kDxMail, "DXmsgs"}, {Page::kTraffic, "ALL"},      {Page::kOther, "OTHR"},
  };
  for (const auto& [page, code] : cases) EXPECT_EQ(PageCode(page), code);
}

TEST(PageCodeTest, AnUnknownCodeIsNoPage) {
  // These are near misses: lower case, a bare prefix, "POSITS-" between two valid codes, and
  // "OTHER" beside "OTHR". A lookup that ignored case or matched prefixes would fail.
  for (const char* code : {"", "map", "LS", "POSITS-", "OTHER"}) EXPECT_FALSE(PageFromCode(code)) << code;
}

TEST(PageCodeTest, OnlyTheThreeShortListsShareTheirFirstLine) {
  // The "LS" prefix stands for LSL, LSH and LSD, so the check ties IsShortList to the codes tested
  // above.
  for (const Page page : kAllPages)
    EXPECT_EQ(IsShortList(page), PageCode(page).starts_with("LS")) << PageCode(page);
}

}  // namespace
}  // namespace kivu
