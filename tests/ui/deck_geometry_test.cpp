// The tape deck window's layout and its snapping to the main window.
#include "ui/deck_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(DeckGeometry, SurfaceAndButtonFollowTheClientArea) {
  // The design size: a 441 x 64 surface over a 75 x 25 button.
  const TDeckLayout layout = LayOutDeck(457, 113, 75, 25);
  EXPECT_EQ(layout.Surface, (TRect{8, 8, 441, 64}));
  EXPECT_EQ(layout.Button, (TRect{191, 80, 75, 25}));
  // At the smallest size the button still shows whole inside the area.
  const int w = DeckMinWidth(75), h = DeckMinHeight(25);
  const TDeckLayout small = LayOutDeck(w, h, 75, 25);
  EXPECT_GE(small.Button.Left, 0);
  EXPECT_LE(small.Button.Right(), w);
  EXPECT_LE(small.Button.Bottom(), h);
  EXPECT_GE(small.Surface.Width, 1);
}

TEST(DeckGeometry, SnapsToTheMainWindowsOuterEdgesWhenNearAndOverlapping) {
  const TRect main{100, 100, 800, 600};  // right 900, bottom 700
  struct TCase {
    const char* Name;
    TRect Deck;
    TRect Snapped;
  };
  const TCase cases[] = {
      {"left edges near", {106, 300, 200, 100}, {100, 300, 200, 100}},
      {"right edges near", {695, 300, 200, 100}, {700, 300, 200, 100}},
      {"top edges near", {300, 91, 200, 100}, {300, 100, 200, 100}},
      {"bottom edges near", {300, 609, 200, 100}, {300, 600, 200, 100}},
      {"corner", {92, 595, 200, 100}, {100, 600, 200, 100}},
      {"too far", {115, 300, 200, 100}, {115, 300, 200, 100}},
      {"left edge near but no overlap downwards", {105, 800, 200, 100}, {105, 800, 200, 100}},
      {"top edge near but no overlap across", {950, 95, 200, 100}, {950, 95, 200, 100}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SnapDeck(c.Deck, main, 10), c.Snapped);
  }
}

}  // namespace
