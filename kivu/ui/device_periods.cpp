// "POSrate": the screen refresh and transmit periods of the port 2 device.
#include <algorithm>
#include <cmath>

#include "kivu/model/setting_ranges.h"
#include "kivu/model/station.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/tnc_setup.h"
#include "shared/text/number_text.h"

namespace kivu {
namespace {

// The smallest screen refresh period the attached device allows.
float LeastRefresh_s(const Station& st) {
  const Settings& s = st.settings;
  if (s.AuxWx != WxUnit::kNone || s.AuxGps || s.StreetFileOut) return 5;
  return 1;
}

LineAnswer AskPeriod(Station& st, const std::string& question, float current_s) {
  return AskLine(st, question + " (" + textutil::NumberText(current_s) + ") ");
}

// A period answer: below the least it is raised to it; past the range's top
// (or not a number) the old period stays and a note says so.
float HeldPeriod(Station& st, const LineAnswer& answer, float least_s, const NumberRange& range, float old_s) {
  if (std::isfinite(answer.number) && answer.number <= range.hi) return std::max(answer.number, least_s);
  AskLine(st, answer.text + " is more than " + textutil::NumberText(range.hi) + " seconds: unchanged",
          LineInput::kNoteOnly);
  return old_s;
}

}  // namespace

void DevicePeriods(Station& st) {
  Settings& s = st.settings;
  if (!s.GpsOnTnc) {
    const LineAnswer refresh =
        AskPeriod(st, "Enter desired GPS/LORAN/WX/DF screen refresh period in secs", s.DeviceRefresh);
    if (!refresh.text.empty()) s.DeviceRefresh = HeldPeriod(st, refresh, LeastRefresh_s(st), kDeviceRefreshRange, s.DeviceRefresh);
  }
  const LineAnswer period = AskPeriod(st, "Enter transmit period for your GPS/WX/DF packet in secs", s.DeviceTxPeriod);
  if (period.text.empty()) return;
  s.DeviceTxPeriod = HeldPeriod(st, period, kDeviceTxPeriodRange.lo, kDeviceTxPeriodRange, s.DeviceTxPeriod);
  st.tx.DeviceHalfPeriod = s.DeviceTxPeriod / 2;
  st.tx.NextDeviceTx = st.platform.clock.timer() + s.DeviceTxPeriod;
}

}  // namespace kivu
