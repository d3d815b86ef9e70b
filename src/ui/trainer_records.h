// The trainers of a POKEs block as bytes and as the texts the trainer editor
// shows. A trainer is: description length L, L bytes of description (line
// breaks stored as one CR), POKE count p, then p POKE records of 5 bytes:
// flags, address (little-endian word), value, original value.
//
// Flags of a POKE record: bits 0-2 memory bank; pokeNoBank when no bank is
// given; pokeAsk when the value is asked from the user ("?"); pokeNoOriginal
// when no original value is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tape/auxproc.h"

enum : uint8_t { pokeBankMask = 7, pokeNoBank = 8, pokeAsk = 16, pokeNoOriginal = 32 };

// Bytes of a POKE record.
inline constexpr size_t PokeRecordSize = 5;
// A trainer list and a trainer's POKE list hold at most this many items: the
// counts are single bytes.
inline constexpr int MaxTrainerItems = 255;
// The longest trainer description: its length is a single byte.
inline constexpr size_t MaxTrainerDescription = 255;

// Bytes of the trainer that starts at offset in body, or 0 when any part of
// it lies beyond the end of body.
size_t TrainerSize(std::span<const uint8_t> body, size_t offset);

// "Trainer: " and the description up to its first CR.
std::string TrainerLine(std::string_view description);

// One "POKE ..." line per record of records (a whole number of 5-byte
// records), numbers in the display radix, joined by CR LF.
std::string PokeLines(std::span<const uint8_t> records, TRadix radix);

// The POKE count byte followed by the records that the lines of text give
// (at most MaxTrainerItems; later lines are not read). Throws EConvertError
// "Comma expected in line <n>" or the number parser's message.
std::vector<uint8_t> ParsePokeLines(std::string_view text, TRadix radix);

// A stored text shown in a memo: every CR becomes CR LF.
std::string CrToCrLf(std::string_view text);

// A memo's text as stored: trailing blanks and line ends removed, every line
// break a single CR.
std::string MemoToStored(std::string_view text);
