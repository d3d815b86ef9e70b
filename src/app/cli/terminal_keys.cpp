#include "cli/terminal_keys.h"

#include <unistd.h>

namespace cli {

TTerminalKeys::TTerminalKeys(int fd) : Fd(fd) {
  if (::tcgetattr(Fd, &Saved) != 0) return;
  termios keys = Saved;
  keys.c_lflag &= tcflag_t(~(ICANON | ECHO));
  // A read returns at once, with a key or with none.
  keys.c_cc[VMIN] = 0;
  keys.c_cc[VTIME] = 0;
  Changed = ::tcsetattr(Fd, TCSANOW, &keys) == 0;
}

TTerminalKeys::~TTerminalKeys() {
  if (Changed) ::tcsetattr(Fd, TCSANOW, &Saved);
}

int TTerminalKeys::Poll() {
  unsigned char key = 0;
  return ::read(Fd, &key, 1) == 1 ? key : -1;
}

}  // namespace cli
