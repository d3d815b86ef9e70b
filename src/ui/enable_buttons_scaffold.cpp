// Scaffolding until the panel's enabling rules arrive: what the metadata
// editors need of them.
#include "tape/settings.h"
#include "ui/block_panel.h"

void TBlockPanel::EnableButtons() {
  Button1.Enabled = EditingUnlocked;
  Button2.Enabled = true;
}
