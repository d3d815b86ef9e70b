// Scaffolding until the panel's layout and filling arrive: the commit calls
// them after writing a block, and shows nothing new meanwhile.
#include "ui/block_panel.h"

void TBlockPanel::LayoutPanel(const TTape&, uint8_t, int32_t) {}
void TBlockPanel::FillPanel(const TTape&, int32_t) {}
void TBlockPanel::ShowDataInfo(const TTape&, uint8_t, int32_t) {}
