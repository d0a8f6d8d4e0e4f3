#pragma once
// A failed file operation that ends the running action, shown to the user as
// its cause where it is known, else as "I/O-Fehler <code>" (codes as the runtime numbers them: 2 file not found,
// 5 access denied, 100 read past the end, 101 write failed).
#include <stdexcept>
#include <string>

namespace tessra {

class IOFehler : public std::runtime_error {
 public:
  explicit IOFehler(int code)
      : std::runtime_error("I/O-Fehler " + std::to_string(code)), code_(code) {}
  // The same with a message that names the cause ("Sie haben keine Schreibberechtigung für ...").
  IOFehler(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

}  // namespace tessra
