// The hardware information of a Hardware type block (0x33): the names of the
// hardware types and of the hardware of each type, the status an entry gives,
// and the list line that shows one entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tape/auxproc.h"

// Hardware types 0 .. HardwareTypeCount - 1; a stored type above is unknown.
inline constexpr int HardwareTypeCount = 17;
// Statuses 0 .. HardwareStatusCount - 1; a stored status above is unknown.
inline constexpr int HardwareStatusCount = 4;

// The name of each hardware type ("Computers", ...), indexed by type.
extern const std::array<std::string_view, HardwareTypeCount> HardwareTypeNames;
// The hardware names of each type, indexed by type and then by hardware ID.
const std::array<std::vector<std::string_view>, HardwareTypeCount>& HardwareNames();
// The last valid hardware ID of each type.
extern const std::array<uint8_t, HardwareTypeCount> LastHardwareId;
// What the list line puts in front of the hardware name, per status.
extern const std::array<std::string_view, HardwareStatusCount> HardwareStatusPrefixes;
// The captions of the status radio buttons, per status.
extern const std::array<std::string_view, HardwareStatusCount> HardwareStatusCaptions;

// The hardware names of type (0 .. HardwareTypeCount - 1) as list items.
std::vector<std::string> HardwareNameItems(int type);

// The list line of one entry: status prefix and hardware name, or the
// "<<< Unknown ... >>>" text of an unknown type, ID or status (numbers in the
// display radix).
std::string HardwareLine(uint8_t type, uint8_t id, uint8_t status, TRadix radix);
