#pragma once
// The kinds of device a station runs with and the parts its ports play.  The
// configuration file keeps each as a number; FileNumbers lists the number of
// every value, and only the file's reader and writer convert.
#include <optional>
#include <span>

namespace kivu {

// The TNC on port 1 (TncType).
enum class TncModel { kOther, kAea, kPico };
// The second radio port of a dual-port TNC (DualPortTnc).
enum class DualPortModel { kNone, kKam, kPk900 };
// The weather station on port 2 (AuxWx): a Davis with or without barometer.
enum class WxUnit { kNone, kUltimeter, kDavisBarometer, kDavis };
constexpr bool IsDavis(WxUnit unit) { return unit == WxUnit::kDavisBarometer || unit == WxUnit::kDavis; }
// The station's part in a network of stations sharing one backup (NetRole).
enum class NetPart { kNormal, kMaster, kSlave };
// The GPS sentences the station takes its position from (GpsChoice).
enum class GpsSentences { kBoth, kGgaOnly, kRmcOnly };
// The direction finder on port 2 (AuxDf).
enum class DfUnit { kNone, kPlain, kDoppler, kDfjr };
// The direction finder whose bearings come in on the TNC's port (DfOnTnc).
enum class TncDfUnit { kNone, kDfsp, kDfjr };

// The device on port 1.  The configuration file keeps it as free text
// (Settings::DeviceType, written back as it was read); only "TNC" is a TNC.
enum class PortDevice { kTnc, kOther };

// A value and the number the configuration file keeps for it.
template <class E>
struct FileNumber {
  E value;
  int number;
};

inline constexpr FileNumber<TncModel> kTncModelNumbers[] = {
    {TncModel::kOther, 0}, {TncModel::kAea, -1}, {TncModel::kPico, 9}};
inline constexpr FileNumber<DualPortModel> kDualPortModelNumbers[] = {
    {DualPortModel::kNone, 0}, {DualPortModel::kKam, 1}, {DualPortModel::kPk900, 2}};
inline constexpr FileNumber<WxUnit> kWxUnitNumbers[] = {
    {WxUnit::kNone, 0}, {WxUnit::kUltimeter, -1}, {WxUnit::kDavisBarometer, -4}, {WxUnit::kDavis, -5}};
inline constexpr FileNumber<NetPart> kNetPartNumbers[] = {
    {NetPart::kNormal, 0}, {NetPart::kMaster, 1}, {NetPart::kSlave, -1}};
inline constexpr FileNumber<GpsSentences> kGpsSentencesNumbers[] = {
    {GpsSentences::kBoth, 0}, {GpsSentences::kGgaOnly, 7}, {GpsSentences::kRmcOnly, -7}};
inline constexpr FileNumber<DfUnit> kDfUnitNumbers[] = {
    {DfUnit::kNone, 0}, {DfUnit::kPlain, -1}, {DfUnit::kDoppler, 99}, {DfUnit::kDfjr, 98}};
inline constexpr FileNumber<TncDfUnit> kTncDfUnitNumbers[] = {
    {TncDfUnit::kNone, 0}, {TncDfUnit::kDfsp, 55}, {TncDfUnit::kDfjr, 66}};

// The file's numbers for the kind of value, in the order messages list them.
constexpr std::span<const FileNumber<TncModel>> FileNumbers(TncModel) { return kTncModelNumbers; }
constexpr std::span<const FileNumber<DualPortModel>> FileNumbers(DualPortModel) { return kDualPortModelNumbers; }
constexpr std::span<const FileNumber<WxUnit>> FileNumbers(WxUnit) { return kWxUnitNumbers; }
constexpr std::span<const FileNumber<NetPart>> FileNumbers(NetPart) { return kNetPartNumbers; }
constexpr std::span<const FileNumber<GpsSentences>> FileNumbers(GpsSentences) { return kGpsSentencesNumbers; }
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
