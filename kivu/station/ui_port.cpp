/*
 * Turns a missing screen into an exception instead of a null dereference.
 */
#include "kivu/station/ui_port.h"

#include <stdexcept>

#include "kivu/model/station.h"

namespace kivu {

UiPort& Ui(Station& st) {
  if (st.ui == nullptr) throw std::logic_error("the station has no screen connected (ConnectUi)");
  return *st.ui;
}

}  // namespace kivu
