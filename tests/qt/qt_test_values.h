// What several widget tests share: a real tape to open, and Qt's strings as
// the std::string the expectations are written in.
#pragma once

#include <QString>
#include <string>

inline const std::string ElAutobus = "tests/data/zesarux_elautobus.tzx";

inline std::string Str(const QString& s) { return s.toStdString(); }
