/*
 * Opens a tty in non-blocking raw mode and moves bytes through one descriptor, with poll()
 * supplying the waiting that read and write themselves do not do. open() has to succeed first:
 * while fd_ is -1, read() answers -1 and available() 0. A "COMn" name goes through
 * serialPortPath() before open(), which hands its path to the system unchanged.
 */
#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

std::string serialPortPath(const std::string& name) {
  if (name.size() > 3 && (name[0] == 'C' || name[0] == 'c') && (name[1] == 'O' || name[1] == 'o') &&
      (name[2] == 'M' || name[2] == 'm')) {
    bool digits = true;
    for (std::size_t i = 3; i < name.size(); ++i)
      digits = digits && std::isdigit(static_cast<unsigned char>(name[i]));
    // "COM3" gives n = 3 and "/dev/ttyUSB2"; "COM0" and "COM1a" give n = 0 and come back
    // unchanged, as paths.
    const int n = digits ? std::atoi(name.c_str() + 3) : 0;
    if (n >= 1) return "/dev/ttyUSB" + std::to_string(n - 1);
  }
  return name;
}

namespace {
speed_t speedOf(int baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    // 9600 itself lands here, as does a rate not listed above.
    default:
      return B9600;
  }
}
}  // namespace

bool SerialPort::open(const std::string& path, int baud, std::string& error) {
  close();
  // O_NOCTTY keeps the line from becoming the controlling terminal. With O_NONBLOCK the open does
  // not wait for a carrier.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    error = errno == ENOENT  ? "The specified port does not exist."
            : errno == EBUSY ? "The specified port is already in use."
                             : std::string("Error ") + std::strerror(errno) + " occurred.";
    return false;
  }
  termios t{};
  if (tcgetattr(fd_, &t) != 0) {
    error = std::string("GetCommState failed with error ") + std::strerror(errno) + ".";
    close();
    return false;
  }
  cfmakeraw(&t);
  t.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
  t.c_cflag |= CS8 | CLOCAL | CREAD;
  // With both at zero a read returns at once with what is there; the timeout comes from poll() in
  // read().
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speedOf(baud));
  cfsetospeed(&t, speedOf(baud));
  if (tcsetattr(fd_, TCSANOW, &t) != 0) {
    error = "Error setting port values.";
    close();
    return false;
  }
  int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd_, TIOCMBIS, &lines);  // pseudo-terminals have no modem lines
  return true;
}

void SerialPort::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int SerialPort::available() const {
  int n = 0;
  if (fd_ < 0 || ioctl(fd_, FIONREAD, &n) != 0) return 0;
  return n;
}

int SerialPort::read(std::uint8_t* bytes, std::size_t count, int timeoutMs) {
  if (fd_ < 0) return -1;
  pollfd p{fd_, POLLIN, 0};
  const int ready = poll(&p, 1, timeoutMs);
  if (ready < 0) return errno == EINTR ? 0 : -1;
  if (ready == 0) return 0;
  const ssize_t n = ::read(fd_, bytes, count);
  if (n < 0) return errno == EAGAIN || errno == EINTR ? 0 : -1;
  // Zero bytes alone mean no data yet; together with a hang-up or error flag they mean that the
  // other end is gone.
  if (n == 0 && (p.revents & (POLLHUP | POLLERR))) return -1;
  return static_cast<int>(n);
}

bool SerialPort::write(const std::uint8_t* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::write(fd_, bytes + done, count - done);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      pollfd p{fd_, POLLOUT, 0};
      // The second counts for each wait for room, not for the whole write, so false may come after
      // some bytes were sent.
      if (poll(&p, 1, 1000) <= 0) return false;
      continue;
    }
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
