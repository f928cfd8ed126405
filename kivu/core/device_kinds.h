#pragma once
// The kinds of device a station runs with and the parts its ports play.  The
// configuration file keeps each as a number; FileNumbers lists the number of
// every value, and only the file's reader and writer convert.
#include <optional>
#include <span>

namespace kivu {

// The direction finder on port 2 (AuxDf).
enum class DfUnit { kNone, kPlain, kDoppler, kDfjr };
// The direction finder whose bearings come in on the TNC's port (DfOnTnc).
enum class TncDfUnit { kNone, kDfsp, kDfjr };

// A value and the number the configuration file keeps for it.
template <class E>
struct FileNumber {
  E value;
  int number;
};

inline constexpr FileNumber<DfUnit> kDfUnitNumbers[] = {
    {DfUnit::kNone, 0}, {DfUnit::kPlain, -1}, {DfUnit::kDoppler, 99}, {DfUnit::kDfjr, 98}};
inline constexpr FileNumber<TncDfUnit> kTncDfUnitNumbers[] = {
    {TncDfUnit::kNone, 0}, {TncDfUnit::kDfsp, 55}, {TncDfUnit::kDfjr, 66}};

// The file's numbers for the kind of value, in the order messages list them.
constexpr std::span<const FileNumber<DfUnit>> FileNumbers(DfUnit) { return kDfUnitNumbers; }
constexpr std::span<const FileNumber<TncDfUnit>> FileNumbers(TncDfUnit) { return kTncDfUnitNumbers; }

template <class E>
constexpr int ToFileNumber(E value) {
  for (const FileNumber<E>& entry : FileNumbers(E{}))
    if (entry.value == value) return entry.number;
  return 0;
}

// The value of a file number; nothing for a number no value has.
template <class E>
constexpr std::optional<E> FromFileNumber(int number) {
  for (const FileNumber<E>& entry : FileNumbers(E{}))
    if (entry.number == number) return entry.value;
  return std::nullopt;
}

}  // namespace kivu
