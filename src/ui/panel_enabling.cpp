// Scaffolding until the panel's enabling rules arrive (they replace this
// file): what the metadata editors need of them.
#include "tape/settings.h"
#include "ui/block_panel.h"

void TBlockPanel::EnableButtons() {
  if (EditingUnlocked) Button1.Enabled = true;
  Button2.Enabled = true;
}
