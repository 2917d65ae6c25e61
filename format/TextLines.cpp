/*
 * Splits file contents into numbered lines and moves whole files between disk and memory. The
 * bounded reader opens first, checks the open descriptor, then reads in a loop that does not rely
 * on the reported size staying true. Writing is handed on to the platform's atomic replace.
 */
#include "format/TextLines.h"

#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace format {

std::vector<TextLine> splitTextLines(std::string_view bytes, std::size_t minLength) {
  std::vector<TextLine> lines;
  std::size_t pos = 0;
  std::size_t number = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    ++number;
    pos = next;
    // The line is counted before it is skipped, so kept lines keep their physical numbers. With
    // minLength 2, "a" plus CR has two bytes and is kept as "a", while a lone CR is dropped.
    if (line.size() < minLength) continue;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({number, std::string(line)});
  }
  return lines;
}

bool isStorableLine(std::string_view line) {
  return line.find_first_of("\r\n") == std::string_view::npos;
}

namespace {
void setError(std::string* error, const std::string& text) {
  if (error) *error = text;
}
}  // namespace

bool readFileBytes(const std::string& path, std::string& bytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    setError(error, "cannot open " + path);
    return false;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) {
    setError(error, "cannot read " + path);
    return false;
  }
  bytes = buf.str();
  return true;
}

bool readRegularFileBytes(const std::string& path, std::string& bytes, std::size_t limit,
                          std::string* error) {
  // O_NONBLOCK lets the open of a FIFO without a writer return at once instead of hanging before
  // the type check.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    setError(error, "cannot open " + path);
    return false;
  }
  struct stat st {};
  // Asks the descriptor, not the path, so the answer holds for the very file that is read even if
  // the path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    setError(error, path + " is no regular file");
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    setError(error, path + " is larger than " + std::to_string(limit) + " bytes");
    return false;
  }
  std::string out;
  // Room for the probe read behind the expected end as well, so that the
  // probe does not move the bytes read.
  const auto size = static_cast<std::size_t>(st.st_size);
  // With size 100 and limit 10000 this reserves 4196 bytes, just what the first growth to 100 +
  // 4096 needs.
  out.reserve(std::min(limit, size + 4095) + 1);
  out.resize(size);
  std::size_t done = 0;
  // A file that grows while it is read is read up to one byte past the limit.
  for (;;) {
    if (done == out.size()) {
      // More than limit bytes have been read here, which is enough to refuse the file below.
      if (out.size() > limit) break;
      // Growing even when the expected size is reached makes the next read prove the end of the
      // file; a file reported as 0 bytes is still read this way.
      out.resize(std::min(limit + 1, out.size() + 4096));
    }
    ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    // A signal interrupted the read before any data came; nothing is lost by repeating it.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      setError(error, "cannot read " + path);
      return false;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (done > limit) {
    setError(error, path + " is larger than " + std::to_string(limit) + " bytes");
    return false;
  }
  // Cuts off the unused probe room, and the tail too if the file shrank. The caller's bytes are
  // replaced only now, so a failure leaves them as they were.
  out.resize(done);
  bytes = std::move(out);
  return true;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error, unsigned mode) {
  return platform::replaceFileAtomically(path, bytes, mode, error);
}

}  // namespace format
