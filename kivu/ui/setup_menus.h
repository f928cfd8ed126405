#pragma once
// The sub-menus of the setup menu, one key each, and the small helpers they
// share.  Each choice only sets the switches it names; the parts that use a
// switch act on it.
#include <string>

namespace kivu {

struct Station;

// The heading character of the meteor-scatter status: tens of degrees as
// "0"-"9" then "A" onward ("0" for 0-9 degrees, "A" for 100-109).
char HeadingChar(float heading_deg);
// The power character: INT(SQR(watts / 100)) as a digit, limited to "1"-"9".
char PowerChar(float watts);
// The default meteor-scatter transmit sector from the own position record's
// latitude (columns 19-20) and longitude (28-30) degrees, compared as text.
int DefaultSector(const std::string& own_record);

void DfSetupMenu(Station& st);
// What a FORMATS choice leaves to do: the TNC set up again for the changed
// format, and a note for the bottom row ("" none).
struct FormatsOutcome {
  bool set_up_tnc = true;
  std::string note;
};
FormatsOutcome FormatsMenu(Station& st);
void MeteorScatterDialogue(Station& st);
void GpsMenu(Station& st);
void GpsModesMenu(Station& st);
void ModesMenu(Station& st);
void OtherMenu(Station& st);

}  // namespace kivu
