// Giving the terminal back however the program ends: at a normal end the
// backend does it; on a fatal signal a handler does it with async-signal-
// safe calls only; at exit() a hook does it if nobody did.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string_view>

namespace con::detail {

// Records how to give the terminal back (its settings as the user had them,
// and the bytes that undo full-screen mode) and installs the signal
// handlers and the exit hook.  Signals the user set to be ignored stay
// ignored.  exit_hook, if given, runs at exit() before the raw restore (it
// may use curses: it is not called from a signal handler).
void arm_terminal_restore(int tty_fd, const termios &saved, std::string_view reset_bytes,
                          void (*exit_hook)());
// The terminal is back in order: the handlers and hook stand down.
void disarm_terminal_restore();

// The program we are waiting for (0: none); a fatal signal ends it first.
void set_child(pid_t pid);

// Writes the reset bytes and puts the saved settings back, once; safe to
// call from a signal handler.
void restore_terminal_now();

}  // namespace con::detail
