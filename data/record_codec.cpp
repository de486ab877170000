#include "data/record_codec.h"

#include <algorithm>

void putU8(std::span<char> r, size_t offset, uint8_t value) { r[offset] = static_cast<char>(value); }

void putU16(std::span<char> r, size_t offset, uint16_t value) {
  r[offset] = static_cast<char>(value & 0xFF);
  r[offset + 1] = static_cast<char>(value >> 8);
}

void putI16(std::span<char> r, size_t offset, int16_t value) { putU16(r, offset, static_cast<uint16_t>(value)); }

void putI32(std::span<char> r, size_t offset, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) r[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void putString(std::span<char> r, size_t offset, size_t capacity, std::string_view text) {
  size_t length = std::min(text.size(), capacity);
  r[offset] = static_cast<char>(length);
  for (size_t i = 0; i < capacity; ++i) r[offset + 1 + i] = i < length ? text[i] : '\0';
}

uint8_t getU8(std::string_view r, size_t offset) { return static_cast<uint8_t>(r[offset]); }

uint16_t getU16(std::string_view r, size_t offset) {
  return static_cast<uint16_t>(getU8(r, offset) | (getU8(r, offset + 1) << 8));
}

int16_t getI16(std::string_view r, size_t offset) { return static_cast<int16_t>(getU16(r, offset)); }

int32_t getI32(std::string_view r, size_t offset) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(getU8(r, offset + i)) << (8 * i);
  return static_cast<int32_t>(bits);
}

std::string getString(std::string_view r, size_t offset, size_t capacity) {
  return std::string(viewString(r, offset, capacity));
}

std::string_view viewString(std::string_view r, size_t offset, size_t capacity) {
  size_t length = std::min<size_t>(getU8(r, offset), capacity);
  return r.substr(offset + 1, length);
}
