// Line-mode key reading over the raw terminal.
#include "console/line_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "console/console.h"
#include "console/keys.h"

namespace con::detail {
namespace {

// How long the rest of an escape sequence may take to arrive before a lone
// ESC is taken as the ESC key (the same as under curses).
constexpr int ESC_WAIT_MS = 25;
constexpr int WAIT_FOR_EVER = -1;
constexpr int NO_WAIT = 0;
constexpr std::size_t READ_CHUNK = 64;

// Raw input for the life of the object: no line editing, no echo, and the
// signal and flow-control characters come through as keys.  Output
// processing is left alone so that messages still end their lines.
class RawInput {
public:
    explicit RawInput(int fd) : fd_(fd), ok_(tcgetattr(fd, &saved_) == 0) {
        if (!ok_) return;
        termios raw = saved_;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(fd_, TCSANOW, &raw);
    }
    ~RawInput() {
        if (ok_) tcsetattr(fd_, TCSANOW, &saved_);
    }
    RawInput(const RawInput &) = delete;
    RawInput &operator=(const RawInput &) = delete;

private:
    int fd_;
    termios saved_;
    bool ok_;
};

}  // namespace

int LineKeyReader::read(bool wait) {
    RawInput raw(fd_);
    for (;;) {
        if (bytes_.empty() && !fill(wait ? WAIT_FOR_EVER : NO_WAIT)) return NOT_A_KEY;
        std::size_t n = key_length(bytes_);
        while (n == 0) n = fill(ESC_WAIT_MS) ? key_length(bytes_) : 1;
        const int key = key_from_bytes(std::string_view(bytes_).substr(0, n));
        bytes_.erase(0, n);
        if (key != NOT_A_KEY) return key;
        if (!wait && bytes_.empty()) return NOT_A_KEY;
    }
}

// Reads what the terminal has within timeout_ms; false when nothing came.
bool LineKeyReader::fill(int timeout_ms) {
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeout_ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[READ_CHUNK];
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw EndOfInput{};
        bytes_.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
}

}  // namespace con::detail
