// The boundary between Qt's event handlers and the model. An exception that
// leaves an event handler or a slot would unwind through Qt's own frames and
// end the program, losing the edits of both tapes; every handler that calls
// into the model runs that call through Guarded instead, which shows the
// exception's message and lets the program go on.
#pragma once

#include <exception>
#include <functional>
#include <string>

class TDialogs;

namespace qtui {

// The message box for an exception that reached the boundary: its text and
// title (the title names the kind of failure where the class tells it).
struct TFailureMessage {
  std::string Text;
  std::string Title;
};
TFailureMessage FailureMessage(const std::exception_ptr& failure);

// Runs action; whatever it throws is shown through dialogs and goes no
// further. Returns false when the action threw.
bool Guarded(TDialogs& dialogs, const std::function<void()>& action);

}  // namespace qtui
