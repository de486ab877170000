// A fixed-layout record described once: a table of its fields in the order they lie on disk, each
// one member of the record's struct at its byte offset. The encoder and the decoder both walk
// that table, so a format's offsets are written nowhere else, and fieldsTile lets the compiler
// check that the fields cover the record exactly, without a gap or an overlap.
//
// How a member is stored follows from its type (record_codec.h): uint8_t, int8_t and char as one
// byte, uint16_t and int16_t as two and int32_t as four, little-endian; an array of those element
// by element; a std::string as a text of a given capacity (a length byte, then the capacity in
// bytes, zero behind the text); a std::array of strings as that many texts one after the other.
// The smallest table is the item's, in data/items.cpp.
#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/record_codec.h"

// One field of a record's table, made by fieldAt or textAt below.
template <class Record>
struct RecordField {
  size_t offset;
  size_t width;     // its bytes in the record
  size_t capacity;  // of each text, the bytes behind its length byte; 0 for numbers
  void (*put)(const RecordField& field, const Record& from, std::span<char> record);
  void (*get)(const RecordField& field, std::string_view record, Record& into);
};

namespace recordLayout {

template <class T>
concept DiskNumber = std::same_as<T, uint8_t> || std::same_as<T, int8_t> || std::same_as<T, char> ||
                     std::same_as<T, uint16_t> || std::same_as<T, int16_t> || std::same_as<T, int32_t>;

// How a member of type T is stored: its width on disk and how it is written and read at an offset.
template <class T>
struct OnDisk;

template <DiskNumber T>
struct OnDisk<T> {
  static constexpr bool isText = false;
  static constexpr size_t width(size_t) { return sizeof(T); }
  static void put(std::span<char> record, size_t offset, size_t, T value) {
    if constexpr (sizeof(T) == 1) putU8(record, offset, static_cast<uint8_t>(value));
    else if constexpr (std::same_as<T, uint16_t>) putU16(record, offset, value);
    else if constexpr (std::same_as<T, int16_t>) putI16(record, offset, value);
    else putI32(record, offset, value);
  }
  static void get(std::string_view record, size_t offset, size_t, T& value) {
    if constexpr (sizeof(T) == 1) value = static_cast<T>(getU8(record, offset));
    else if constexpr (std::same_as<T, uint16_t>) value = getU16(record, offset);
    else if constexpr (std::same_as<T, int16_t>) value = getI16(record, offset);
    else value = getI32(record, offset);
  }
};

template <DiskNumber T, size_t count>
struct OnDisk<T[count]> {
  static constexpr bool isText = false;
  static constexpr size_t width(size_t) { return count * sizeof(T); }
  static void put(std::span<char> record, size_t offset, size_t, const T (&values)[count]) {
    for (size_t k = 0; k < count; ++k) OnDisk<T>::put(record, offset + k * sizeof(T), 0, values[k]);
  }
  static void get(std::string_view record, size_t offset, size_t, T (&values)[count]) {
    for (size_t k = 0; k < count; ++k) OnDisk<T>::get(record, offset + k * sizeof(T), 0, values[k]);
  }
};

template <>
struct OnDisk<std::string> {
  static constexpr bool isText = true;
  static constexpr size_t width(size_t capacity) { return 1 + capacity; }
  static void put(std::span<char> record, size_t offset, size_t capacity, const std::string& text) {
    putString(record, offset, capacity, text);
  }
  static void get(std::string_view record, size_t offset, size_t capacity, std::string& text) {
    text = getString(record, offset, capacity);
  }
};

template <size_t count>
struct OnDisk<std::array<std::string, count>> {
  static constexpr bool isText = true;
  static constexpr size_t width(size_t capacity) { return count * (1 + capacity); }
  static void put(std::span<char> record, size_t offset, size_t capacity, const std::array<std::string, count>& texts) {
    for (size_t k = 0; k < count; ++k) putString(record, offset + k * (1 + capacity), capacity, texts[k]);
  }
  static void get(std::string_view record, size_t offset, size_t capacity, std::array<std::string, count>& texts) {
    for (size_t k = 0; k < count; ++k) texts[k] = getString(record, offset + k * (1 + capacity), capacity);
  }
};

// The struct and the type of a pointer to member.
template <class Pointer>
struct MemberOf;
template <class R, class V>
struct MemberOf<V R::*> {
  using Record = R;
  using Value = V;
};
template <auto member>
using RecordOf = typename MemberOf<decltype(member)>::Record;
template <auto member>
using ValueOf = typename MemberOf<decltype(member)>::Value;

template <auto member>
void putMember(const RecordField<RecordOf<member>>& field, const RecordOf<member>& from, std::span<char> record) {
  OnDisk<ValueOf<member>>::put(record, field.offset, field.capacity, from.*member);
}

template <auto member>
void getMember(const RecordField<RecordOf<member>>& field, std::string_view record, RecordOf<member>& into) {
  OnDisk<ValueOf<member>>::get(record, field.offset, field.capacity, into.*member);
}

}  // namespace recordLayout

// A number, or an array of numbers, at its offset.
template <auto member>
  requires(!recordLayout::OnDisk<recordLayout::ValueOf<member>>::isText)
constexpr RecordField<recordLayout::RecordOf<member>> fieldAt(size_t offset) {
  using Stored = recordLayout::OnDisk<recordLayout::ValueOf<member>>;
  return {offset, Stored::width(0), 0, recordLayout::putMember<member>, recordLayout::getMember<member>};
}

// A text, or an array of texts, of `capacity` bytes each at its offset.
template <auto member>
  requires recordLayout::OnDisk<recordLayout::ValueOf<member>>::isText
constexpr RecordField<recordLayout::RecordOf<member>> textAt(size_t offset, size_t capacity) {
  using Stored = recordLayout::OnDisk<recordLayout::ValueOf<member>>;
  return {offset, Stored::width(capacity), capacity, recordLayout::putMember<member>, recordLayout::getMember<member>};
}

// Whether the fields, in the order listed, start at 0, each where the one before ends, and end at
// the record's size: the table then accounts for every byte of the record exactly once.
template <class Record, size_t count>
constexpr bool fieldsTile(const RecordField<Record> (&layout)[count], size_t recordSize) {
  size_t next = 0;
  for (const RecordField<Record>& field : layout) {
    if (field.offset != next) return false;
    next += field.width;
  }
  return next == recordSize;
}

// The bytes of the record, written into a buffer of the record's size (a record of a larger
// buffer, say). Every byte is written, whatever the buffer held, when the fields tile the record.
template <class Record, size_t count>
void encodeRecord(const RecordField<Record> (&layout)[count], const Record& from, std::span<char> record) {
  for (const RecordField<Record>& field : layout) field.put(field, from, record);
}

template <class Record, size_t count>
std::string encodeRecord(const RecordField<Record> (&layout)[count], const Record& from) {
  std::string record(layout[count - 1].offset + layout[count - 1].width, '\0');
  encodeRecord(layout, from, record);
  return record;
}

// The record read from its bytes, which must hold the whole record.
template <class Record, size_t count>
Record decodeRecord(const RecordField<Record> (&layout)[count], std::string_view record) {
  Record into;
  for (const RecordField<Record>& field : layout) field.get(field, record, into);
  return into;
}
