// Fields of the game's fixed-layout records, read and written byte by byte: integers
// little-endian, strings as a length byte followed by their capacity in bytes. Records are never
// read or written by casting structures. A length byte larger than its capacity (a damaged
// record) is taken as the capacity, so a read never leaves its field. Each record's fields are
// listed once, in a table that data/record_layout.h walks to encode and decode it.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The record is the bytes of one whole record, in a string of its own or inside a larger buffer.
void putU8(std::span<char> record, size_t offset, uint8_t value);
void putU16(std::span<char> record, size_t offset, uint16_t value);
void putI16(std::span<char> record, size_t offset, int16_t value);
void putI32(std::span<char> record, size_t offset, int32_t value);
// Text longer than the capacity is cut; the bytes behind the text are zero.
void putString(std::span<char> record, size_t offset, size_t capacity, std::string_view text);

uint8_t getU8(std::string_view record, size_t offset);
uint16_t getU16(std::string_view record, size_t offset);
int16_t getI16(std::string_view record, size_t offset);
int32_t getI32(std::string_view record, size_t offset);
std::string getString(std::string_view record, size_t offset, size_t capacity);
// The same text read in place, for a look at a record without copying it.
std::string_view viewString(std::string_view record, size_t offset, size_t capacity);
