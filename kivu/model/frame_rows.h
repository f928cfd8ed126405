#pragma once
// The pixel rows of the screen frame, recomputed whenever the text layout
// changes (kivu/ui/text_layout.h).  Kept as floats: on a 200-line
// screen a text row is not a whole number of pixels.
namespace kivu {

struct FrameRows {
  float Row1Bottom = 14;       // h
  float Row2Bottom = 28;       // 2h
  float Row3Bottom = 42;       // 3h
  float Row4Bottom = 56;       // 4h
  float Row5Bottom = 70;       // 5h
  float StatusATop = 308;      // h (P - 3)
  float StatusBTop = 322;      // h (P - 2)
  float PromptTop = 336;       // h (P - 1)
  float PromptBottom = 349;    // h P - 1
  float ListAreaTop = 252;     // h (P - 7)
  float ListAreaRow = 266;     // h (P - 6)
  float ListAreaBottom = 294;  // h (P - 4)
};

}  // namespace kivu
