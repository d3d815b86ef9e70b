// Scaffolding until the metadata editors arrive: the panel shows their areas
// empty.
#include "ui/block_panel.h"

void TBlockPanel::FillHardwareType(const TTape&, int32_t) {}
void TBlockPanel::FillPokes(const TTape&, int32_t) {}
