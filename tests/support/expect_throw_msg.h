// EXPECT_THROW_MSG(statement, exception class, exact message): the exception
// of that class is thrown and its message is exactly the given text.
#pragma once

#include <string>

#define EXPECT_THROW_MSG(statement, type, message)            \
  do {                                                        \
    try {                                                     \
      statement;                                              \
      ADD_FAILURE() << "no exception from " #statement;       \
    } catch (const type& e) {                                 \
      EXPECT_EQ(std::string(e.what()), std::string(message)); \
    }                                                         \
  } while (false)
