#pragma once
// The JUST display filter: which stations the map and the filtered positions
// page show.  A class of symbols, or one symbol code ("Onesym").
#include <ostream>
#include <string>

namespace kivu {

enum class JustClass {
  kNone,       // no filter chosen; by itself it passes no symbol
  kDigis,      // "Digis": digipeaters
  kLatest,     // "Latest": stations not yet grey (heard within 2 hours)
  kMobiles,    // "Mobls"
  kMobilesWx,  // "NonQTH": mobiles and weather stations
  kWeather,    // "WX"
  kOneSymbol,  // "Onesym": the one symbol code chosen
};

struct JustFilter {
  JustClass kind = JustClass::kNone;
  std::string symbol;  // the two-character code of kOneSymbol; "" otherwise
  bool operator==(const JustFilter&) const = default;
  bool none() const { return kind == JustClass::kNone; }
};

inline JustFilter OneSymbolFilter(const std::string& code) { return {JustClass::kOneSymbol, code}; }

// The class a JUST menu key chooses: D, L, M, N or W; kNone for any other key.
constexpr JustClass JustClassOfKey(char key) {
  switch (key) {
    case 'D': return JustClass::kDigis;
    case 'L': return JustClass::kLatest;
    case 'M': return JustClass::kMobiles;
    case 'N': return JustClass::kMobilesWx;
    case 'W': return JustClass::kWeather;
    default: return JustClass::kNone;
  }
}

inline std::ostream& operator<<(std::ostream& os, const JustFilter& f) {
  return os << "JUST " << static_cast<int>(f.kind) << " \"" << f.symbol << '"';
}

}  // namespace kivu
