#pragma once
// How well each text of a frame reads: its colour against what is drawn behind it, measured on the
// software renderer from the frame's draw list (not by eye). The driver's `contrast` command and
// the screen tests use it; the thresholds are the usual 4.5:1, and 3:1 for large text.
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"

namespace engine {

struct TextContrast {
  static constexpr float kNeeded = 4.5f;
  static constexpr float kNeededLarge = 3.0f;
  static constexpr float kLargeSize = 36;  // reference pixels

  std::string text;
  float x = 0, y = 0, w = 0, h = 0;  // the run's box on the screen
  float referenceSize = 0;           // its font size on the 720 x 1280 reference screen
  float ratio = 0;                   // against three quarters of what lies behind its box
  float needed = kNeeded;
  // Not judged: fading (a tip on its way out) or mostly covered by what is drawn after it
  // (a dialog's dimming over the HUD).
  bool hidden = false;
  bool low() const { return !hidden && ratio < needed; }
};

// Relative luminance of an sRGB colour, 0 black to 1 white.
float RelativeLuminance(Color32 c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
float ContrastRatio(Color32 a, Color32 b);

class RenderBackend;

// Every text run of a list drawn for a screen of screenWidth x screenHeight. `strip` is a picture
// backend as wide as the screen, at the screen's art scale, and as tall as the tallest run (each
// run is measured on a strip of the screen around it; 128 pixels serve every screen today). The
// caller keeps it, so its rasterised art serves many frames.
std::vector<TextContrast> MeasureTextContrast(const DrawList& list, int screenWidth, int screenHeight,
                                              RenderBackend& strip);

}  // namespace engine
