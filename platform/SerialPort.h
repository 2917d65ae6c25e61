#pragma once
// A serial line through termios: raw bytes, a fixed baud rate, 8 data bits,
// no parity, one stop bit, DTR and RTS on, reads that return what is there.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The device path of a port name: "COMn" is /dev/ttyUSBn-1 (the serial
// adapters of the interfaces are USB devices); any other name is a path.
std::string serialPortPath(const std::string& name);

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort() { close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // False, with the reason in error, when the port cannot be opened or set.
  bool open(const std::string& path, int baud, std::string& error);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Bytes that can be read at once.
  int available() const;
  // Up to count bytes, waiting at most timeoutMs for the first; -1 on error.
  int read(std::uint8_t* bytes, std::size_t count, int timeoutMs);
  bool write(const std::uint8_t* bytes, std::size_t count);

 private:
  int fd_ = -1;
};

}  // namespace platform
