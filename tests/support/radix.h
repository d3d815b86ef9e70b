// Sets the display radix for one test and restores it afterwards.
#pragma once

#include "tape/auxproc.h"

class RadixScope {
 public:
  explicit RadixScope(bool hex) : Saved(ShowHex) { ShowHex = hex; }
  ~RadixScope() { ShowHex = Saved; }
  RadixScope(const RadixScope&) = delete;
  RadixScope& operator=(const RadixScope&) = delete;

 private:
  bool Saved;
};

// EXPECT_THROW_MSG(statement, exception class, exact message)
#define EXPECT_THROW_MSG(statement, type, message)            \
  do {                                                        \
    try {                                                     \
      statement;                                              \
      ADD_FAILURE() << "no exception from " #statement;       \
    } catch (const type& e) {                                 \
      EXPECT_EQ(std::string(e.what()), std::string(message)); \
    }                                                         \
  } while (false)
