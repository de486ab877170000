// Takes a fuzz input apart into the values a target needs: numbers from its end, bytes from its
// front (so that a change to one hardly moves the other), nothing beyond what is there.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

struct FuzzInput {
  const uint8_t* data;
  size_t size;

  size_t left() const { return size; }
  // A number from the last bytes (0 once they are used up).
  template <class T>
  T number() {
    uint64_t value = 0;
    for (size_t i = 0; i < sizeof(T) && size > 0; ++i) value = (value << 8) | data[--size];
    return static_cast<T>(value);
  }
  bool flag() { return number<uint8_t>() & 1; }
  // Up to `most` bytes from the front.
  std::string bytes(size_t most) {
    size_t n = std::min(most, size);
    std::string taken(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return taken;
  }
  std::string rest() { return bytes(size); }
};
