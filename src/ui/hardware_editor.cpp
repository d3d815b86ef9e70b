// Scaffolding until the hardware type editor arrives (it replaces this file):
// the panel's widgets link against these.
#include "ui/block_panel.h"

void TBlockPanel::ListBox1Click() {}
void TBlockPanel::ComboBox3Change() {}
void TBlockPanel::Button4Click() {}
void TBlockPanel::Button5Click() {}
void TBlockPanel::Button6Click() {}
void TBlockPanel::ListBox1MouseDown() {}
