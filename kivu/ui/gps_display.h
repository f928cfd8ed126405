#pragma once
// What the map shows of the own GPS fix: the course and speed box, and in
// the pseudo-differential mode the error the fix measured.
//
//   row 1:  "PDC " at column 12 (map page), " WARNING!  GPS err > 100 YDS" at 21
//   rows 2-3, columns 12-15: the error as a cross-hair plot (0.00016 degrees
//   a pixel), or its two components printed when either passes 10 pixels
//   row 4:  "333 @ 69 MPH " at column 2 in a box of colour 14
namespace kivu {

struct Station;
struct OwnFixShown;  // kivu/station/ui_port.h

inline constexpr const char* kPdcWarning = " WARNING!  GPS err > 100 YDS";

// Nothing while dozing; the error only on the map page (the warning on
// any), the course and speed on any but the satellite page.
void ShowOwnFix(Station& st, const OwnFixShown& shown);

}  // namespace kivu
