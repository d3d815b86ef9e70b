// EXPECT_THROW_MSG(statement, exception class, exact message)
#pragma once

#include <string>

#include "tape/auxproc.h"

// The do-while makes the expansion a single statement, so it stays whole after an unbraced if. An
// exception of another type is not caught here and leaves the macro, failing the test.
#define EXPECT_THROW_MSG(statement, type, message)            \
  do {                                                        \
    try {                                                     \
      statement;                                              \
      ADD_FAILURE() << "no exception from " #statement;       \
    } catch (const type& e) {                                 \
      EXPECT_EQ(std::string(e.what()), std::string(message)); \
    }                                                         \
  } while (false)
