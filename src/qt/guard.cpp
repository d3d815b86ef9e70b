/*
 * Runs an action and turns anything it throws into a message box. Guarded catches the exception
 * and hands it to FailureMessage, which picks the text and title by the exception's type.
 */
#include "qt/guard.h"

#include <new>

#include "script/interpreter.h"
#include "signal/csw.h"
#include "tape/csw_pulses.h"
#include "tape/errors.h"
#include "ui/dialogs.h"
#include "ui/titles.h"

namespace qtui {

// Rethrowing lets the catch clauses sort the failure by type. The first match wins, so the general
// std::exception has to stay below the classes derived from it, such as bad_alloc. failure must
// not be null, as rethrow_exception requires an exception to throw.
TFailureMessage FailureMessage(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const EConvertError& e) {
    return {e.what(), TitleInputError};
  } catch (const EInOutError& e) {
    return {e.what(), TitleIoError};
  } catch (const EAssemblyError& e) {
    return {e.what(), TitleAssemblyError};
  } catch (const ECSWError& e) {
    return {e.what(), TitleCswError};
  } catch (const ECswFileError& e) {
    return {e.what(), TitleLoadError};
  } catch (const std::bad_alloc&) {
    return {"Out of memory: the command could not be completed.", ApplicationTitle};
  } catch (const std::exception& e) {
    return {e.what(), ApplicationTitle};
  } catch (...) {
    return {"The command failed with an unexpected error.", ApplicationTitle};
  }
}

bool Guarded(TDialogs& dialogs, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (...) {
    const TFailureMessage message = FailureMessage(std::current_exception());
    // The box itself may fail (out of memory once more); the handler must
    // return all the same.
    try {
      dialogs.Message(message.Text, message.Title);
    } catch (...) {
    }
    // Reached whether or not the box could be shown, so the caller learns of the failure in both
    // cases.
    return false;
  }
}

}  // namespace qtui
