// Scaffolding until the commit arrives: nothing is written back yet.
#include "ui/main_form.h"

bool TMainForm::Button1Click() { return false; }
void TMainForm::Button2Click() {}
void TMainForm::CopyTimingsClick(TTapeWindow&) {}
