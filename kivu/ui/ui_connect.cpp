/*
 * Forwards the station layer's display and prompt requests to the free functions that draw the
 * pages, the map and the prompts. The station holds only a UiPort pointer, which ConnectUi sets,
 * so it must run before anything uses that pointer.
 */
#include "kivu/ui/ui_connect.h"

#include "kivu/model/just_filter.h"
#include "kivu/model/station.h"
#include "kivu/station/ui_port.h"
#include "kivu/ui/gps_display.h"
#include "kivu/ui/list_pages.h"
#include "kivu/ui/message_pages.h"
#include "kivu/ui/plotting.h"
#include "kivu/ui/prompts.h"
#include "kivu/ui/sats_page.h"
#include "kivu/ui/status_rows.h"
#include "kivu/ui/telemetry.h"

namespace kivu {
namespace {

class Screen final : public UiPort {
 public:
  // The kivu:: prefix is essential here and below: inside the class the member name hides the free
  // function, so an unqualified call would find the member itself and recurse.
  void PlotLine(Station& st, const std::string& line, int slot) override { kivu::PlotLine(st, line, slot); }
  // Callers of the port pass no filter; the unit is drawn with a default-constructed one in normal
  // mode.
  void DrawUnit(Station& st, int slot) override { DrwUnit(st, 0, slot, JustFilter{}, 0, kDrawNormal); }
  void RefreshListLine(Station& st, int slot, const std::string& label) override {
    kivu::RefreshListLine(st, slot, label);
  }
  void ShowMailPage(Station& st) override { kivu::ShowMailPage(st); }
  void ShowMessagesPage(Station& st, bool redraw) override { kivu::ShowMessagesPage(st, redraw); }
  void ShowBulletinsPage(Station& st) override { kivu::ShowBulletinsPage(st); }
  void ShowTrafficLines(Station& st) override { kivu::ShowTrafficLines(st); }
  void DrawStatusLines(Station& st) override { kivu::DrawStatusLines(st); }
  void ShowTelemetry(Station& st, bool clear) override { kivu::ShowTelemetry(st, clear); }
  void ShowOwnFix(Station& st, const OwnFixShown& shown) override { kivu::ShowOwnFix(st, shown); }
  void ShowSatsLine(Station& st, const std::string& line, const SatsSky& sky) override {
    kivu::ShowSatsLine(st, line, sky);
  }
  std::string AskKey(Station& st, const std::string& prompt) override { return kivu::AskKey(st, prompt); }
  LineAnswer AskLine(Station& st, const std::string& prompt, LineInput input) override {
    return kivu::AskLine(st, prompt, input);
  }
};

}  // namespace

void ConnectUi(Station& st) {
  // Static, so the pointer stays valid after the return; stations share the one object, which has
  // no data members.
  static Screen screen;
  st.ui = &screen;
}

}  // namespace kivu
