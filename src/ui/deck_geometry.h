// The tape deck window's geometry without widgets: where the trace surface
// and the Cancel button go in a client area, the smallest client area, and
// how the window snaps to the main window's outer edges while it is moved.
#pragma once

struct TRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const TRect&) const = default;
};

struct TDeckLayout {
  TRect Surface;
  TRect Button;
};

// The surface fills the client area less 8 pixels on each side and the
// button with 24 pixels more below; the button is centred 8 pixels below the
// surface.
TDeckLayout LayOutDeck(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight);

// The smallest client area: the button plus 8 pixels across and 26 down.
int DeckMinWidth(int buttonWidth);
int DeckMinHeight(int buttonHeight);

// Where a deck window moved to deck goes: each of its edges that comes
// within distance of the same-side outer edge of main, while the two overlap
// along that edge, lines up with it.
TRect SnapDeck(TRect deck, const TRect& main, int distance);
