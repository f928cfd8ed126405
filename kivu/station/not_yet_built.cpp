// No-ops until the parts they stand for are built (see not_yet_built.h).
#include "kivu/station/not_yet_built.h"

#include "kivu/station/display_routines.h"
#include "kivu/model/station.h"

namespace kivu {

void ShowNotAvailableYet(Station& st, const std::string& what) {
  ShowBottom(st, " " + what + " - not available yet", 10);
}

}  // namespace kivu
