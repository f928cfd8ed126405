#pragma once
// The page the screen shows.  Each page has a short text code, the name the
// decode logs and diagnostics use for it.
#include <optional>
#include <ostream>
#include <string_view>

namespace kivu {

enum class Page {
  kOther,          // "OTHR": a text screen that is none of the pages below
  kMap,            // "MAP"
  kView,           // "VIEW": the raw traffic as it is heard
  kPositions,      // "POSITS"
  kJustPositions,  // "POSITS-J": the positions that pass the JUST filter
  kMessages,       // "MSGS"
  kBulletins,      // "BLTNS"
  kLatest,         // "LSL"
  kHeard,          // "LSH"
  kDigis,          // "LSD"
  kDxMail,         // "DXmsgs": the digipeater page in DX-cluster mode
  kTraffic,        // "ALL"
  kMail,           // "MAIL"
  kVia,            // "VIA": the digipeater path help
  kHelp,           // "HELP"
  kHelpNew,        // "HELPNEW"
  kSatellites,     // "SATS"
  kTelemetry,      // "TLM"
  kDoze,           // "DOZ"
  kDigiPaths,      // "DIGipath"
};

inline constexpr Page kAllPages[] = {
    Page::kOther,     Page::kMap,       Page::kView,       Page::kPositions, Page::kJustPositions,
    Page::kMessages,  Page::kBulletins, Page::kLatest,     Page::kHeard,     Page::kDigis,
    Page::kDxMail,    Page::kTraffic,   Page::kMail,       Page::kVia,       Page::kHelp,
    Page::kHelpNew,   Page::kSatellites, Page::kTelemetry, Page::kDoze,      Page::kDigiPaths,
};

constexpr std::string_view PageCode(Page page) {
  switch (page) {
    case Page::kOther: return "OTHR";
    case Page::kMap: return "MAP";
    case Page::kView: return "VIEW";
    case Page::kPositions: return "POSITS";
    case Page::kJustPositions: return "POSITS-J";
    case Page::kMessages: return "MSGS";
    case Page::kBulletins: return "BLTNS";
    case Page::kLatest: return "LSL";
    case Page::kHeard: return "LSH";
    case Page::kDigis: return "LSD";
    case Page::kDxMail: return "DXmsgs";
    case Page::kTraffic: return "ALL";
    case Page::kMail: return "MAIL";
    case Page::kVia: return "VIA";
    case Page::kHelp: return "HELP";
    case Page::kHelpNew: return "HELPNEW";
    case Page::kSatellites: return "SATS";
    case Page::kTelemetry: return "TLM";
    case Page::kDoze: return "DOZ";
    case Page::kDigiPaths: return "DIGipath";
  }
  return "OTHR";
}

// The page of a text code; nothing for a code no page has.
constexpr std::optional<Page> PageFromCode(std::string_view code) {
  for (const Page page : kAllPages)
    if (PageCode(page) == code) return page;
  return std::nullopt;
}

// The three short list pages ("LS..") that share one first line.
constexpr bool IsShortList(Page page) {
  return page == Page::kLatest || page == Page::kHeard || page == Page::kDigis;
}

inline std::ostream& operator<<(std::ostream& os, Page page) { return os << PageCode(page); }

}  // namespace kivu
