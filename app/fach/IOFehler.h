#pragma once
// A failed file operation that ends the running action, shown to the user as
// "I/O-Fehler <code>" (codes as the runtime numbers them: 2 file not found,
// 5 access denied, 100 read past the end, 101 write failed).
#include <stdexcept>
#include <string>

namespace tessra {

class IOFehler : public std::runtime_error {
 public:
  explicit IOFehler(int code)
      : std::runtime_error("I/O-Fehler " + std::to_string(code)), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

}  // namespace tessra
