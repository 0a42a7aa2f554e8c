#pragma once

namespace hiyomi {

// The classic page, the size every page had before a layout could say
// otherwise: 455 x 465 page pixels.
inline constexpr int kClassicPageWidth = 455;
inline constexpr int kClassicPageHeight = 465;

// Page pixels are 96 to the inch.
inline constexpr double kPagePixelsPerMm = 96 / 25.4;

// The page of a layout: its size in page pixels (1/96 inch) and the bleed
// in millimetres, how far backgrounds and pictures that touch the page's
// edge reach past it for a print to be trimmed.
struct PageFormat {
  int width = kClassicPageWidth;
  int height = kClassicPageHeight;
  int bleed = 0;

  // The bleed in page pixels.
  double bleedPixels() const { return bleed * kPagePixelsPerMm; }

  friend bool operator==(const PageFormat&, const PageFormat&) = default;
};

}  // namespace hiyomi
