// Exception classes of the core. Each carries the finished message that the
// command which started the work shows to the user.
#pragma once

#include <stdexcept>
#include <string>

// A number or field that does not convert, is out of range, or breaks a rule
// of the tape's structure. Shown under the title of the command that failed.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be read or written.
class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An edit that would make a tape image larger than 2 GB (block offsets are
// 32-bit). The tape is unchanged.
class ETapeTooLarge : public std::runtime_error {
 public:
  ETapeTooLarge() : std::runtime_error("The tape cannot grow beyond 2 GB.") {}
};
