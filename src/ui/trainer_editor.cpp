// Scaffolding until the trainer editor arrives (it replaces this file): the
// panel's widgets link against these.
#include "ui/block_panel.h"

void TBlockPanel::ListBox2Click() {}
void TBlockPanel::Button7Click() {}
void TBlockPanel::Button8Click() {}
void TBlockPanel::Button9Click() {}
void TBlockPanel::ListBox2MouseDown() {}
