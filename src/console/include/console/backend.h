// The seam between the virtual screen and what shows it.  Only the console
// core talks to a backend.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace con::detail {

// Extended keys travel from a backend as EXTENDED + scan code; the core hands
// them to getch callers as 0 followed by the scan code.
constexpr int EXTENDED = 256;
// Set on a key that came in a paste rather than from the keyboard; getch
// takes it off and key_pasted tells it.  Only characters are ever pasted.
constexpr int PASTED = 0x1000;

class Backend {
public:
    virtual ~Backend() = default;
    // Blocks until a key is available and returns one code (a byte, maybe
    // marked PASTED, or EXTENDED + scan code).  May throw EndOfInput, and
    // on a terminal too small for the screen LeftWhileTooSmall.
    virtual int read_key() = 0;
    // Never blocks.  Cheap enough to call millions of times a second.
    virtual bool key_waiting() = 0;
    // The virtual screen changed; show it if that is what this backend does.
    virtual void present() = 0;
    virtual void bell() = 0;
    // Why the screen cannot be shown here, or "" when it can.
    virtual std::string screen_problem() = 0;
    // The video mode found at start (3 colour, 7 monochrome).
    virtual int video_mode() = 0;
    // Line-mode output (before start_screen): straight to standard output.
    virtual void line_output(const char *text, std::size_t length) = 0;
    virtual void start() = 0;
    virtual void end() = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
};

std::unique_ptr<Backend> make_headless_backend();
std::unique_ptr<Backend> make_terminal_backend();

// The cursor in screen coordinates, for the renderer.
void cursor_position(int *sx, int *sy);

// The headless backend, when it is the one in use (else null).
class HeadlessBackend;
HeadlessBackend *headless_backend();

}  // namespace con::detail
