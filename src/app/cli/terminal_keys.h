// Keys typed on a terminal while a command runs: for the object's life the
// terminal hands over each key as it is typed, without echo, and it is put
// back as it was however the command ends (a return, an exception, or the
// clean stop that follows Ctrl+C, which still sends its signal).
#pragma once

#include <termios.h>

namespace cli {

class TTerminalKeys {
 public:
  // fd is a terminal.
  explicit TTerminalKeys(int fd);
  ~TTerminalKeys();
  TTerminalKeys(const TTerminalKeys&) = delete;
  TTerminalKeys& operator=(const TTerminalKeys&) = delete;

  // The next byte typed, or -1 when none is waiting.
  int Poll();

 private:
  int Fd;
  termios Saved{};
  bool Changed = false;
};

}  // namespace cli
