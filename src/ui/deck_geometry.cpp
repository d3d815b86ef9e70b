/*
 * Computes deck window positions from plain rectangles, keeping no state. The button is placed
 * from the finished surface, so the surface comes first.
 */
#include "ui/deck_geometry.h"

#include <algorithm>
#include <cstdlib>

TDeckLayout LayOutDeck(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight) {
  TDeckLayout layout;
  // At least one pixel remains in a tiny client area. A 200 high client with a 25 high button
  // gives a surface height of 151.
  layout.Surface = {8, 8, std::max(1, clientWidth - 16), std::max(1, clientHeight - buttonHeight - 24)};
  layout.Button = {(clientWidth - buttonWidth) / 2, layout.Surface.Bottom() + 8, buttonWidth, buttonHeight};
  return layout;
}

int DeckMinWidth(int buttonWidth) { return buttonWidth + 8; }
int DeckMinHeight(int buttonHeight) { return buttonHeight + 26; }

TRect SnapDeck(TRect deck, const TRect& main, int distance) {
  // Both overlaps are taken before any move, so snapping across cannot change the downward test.
  // Rectangles that merely touch do not overlap.
  const bool acrossOverlap = deck.Left < main.Right() && main.Left < deck.Right();
  const bool downOverlap = deck.Top < main.Bottom() && main.Top < deck.Bottom();
  if (downOverlap) {
    // The left edge wins when both are in reach; the width never changes.
    if (std::abs(deck.Left - main.Left) <= distance)
      deck.Left = main.Left;
    else if (std::abs(deck.Right() - main.Right()) <= distance)
      deck.Left = main.Right() - deck.Width;
  }
  if (acrossOverlap) {
    if (std::abs(deck.Top - main.Top) <= distance)
      deck.Top = main.Top;
    else if (std::abs(deck.Bottom() - main.Bottom()) <= distance)
      deck.Top = main.Bottom() - deck.Height;
  }
  return deck;
}
