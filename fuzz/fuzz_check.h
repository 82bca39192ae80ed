// What every fuzz target shares: a check that stops the run with the failing input's story, and
// a reader that takes fixed-size values off the front of the fuzzer's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

// libFuzzer saves the input that led to an abort() as a crash artifact.
#define FUZZ_CHECK(cond, ...)                                                         \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      std::fprintf(stderr, "%s:%d: check failed: %s\n  ", __FILE__, __LINE__, #cond); \
      std::fprintf(stderr, __VA_ARGS__);                                              \
      std::fprintf(stderr, "\n");                                                     \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

namespace ledcalc::fuzz {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t left() const { return size_ - pos_; }

  // Missing bytes read as zero, so every input is usable.
  template <class T>
  T take() {
    T out{};
    unsigned char raw[sizeof(T)] = {};
    const std::size_t n = left() < sizeof(T) ? left() : sizeof(T);
    if (n > 0) std::memcpy(raw, data_ + pos_, n);
    pos_ += n;
    std::memcpy(&out, raw, sizeof(T));
    return out;
  }

  std::string_view rest() {
    const std::string_view out(reinterpret_cast<const char*>(data_ + pos_), left());
    pos_ = size_;
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Texts in failure reports: printable ASCII as is, everything else as \xNN.
inline std::string shown(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace ledcalc::fuzz
