/*
 * Ties the tests to the program's global session and headless console: state is reset, words are
 * loaded and pages rendered in the test's own process. Screens that must obey file modes run in a
 * forked child instead, which sends its last screen back through a pipe.
 */
#include "support/harness.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "pages/pages.h"
#include "support/program_state.h"

namespace test {

namespace {
constexpr uid_t NOBODY = 65534;

// Groups and gid must go before the uid: once setuid has succeeded, the process may no longer
// change them.
bool give_up_root() {
    if (geteuid() != 0) return true;
    return setgroups(0, nullptr) == 0 && setgid(NOBODY) == 0 && setuid(NOBODY) == 0;
}
}  // namespace

std::string screen_without_root(const std::function<void()> &screens) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string screen = "could not give up root";
        if (give_up_root()) {
            run_until_keys_run_out(screens);
            screen = con::headless::dump();
        }
        // A pipe may take only part of a long screen at a time, so writing resumes at done.
        for (std::size_t done = 0; done < screen.size();) {
            const ssize_t n = write(fds[1], screen.data() + done, screen.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    // The parent must drop its own write end, or read would never see end of file and the loop
    // below would hang.
    close(fds[1]);
    std::string screen;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) screen.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return screen;
}

void reset_program_state() {
    fresh_console();
    reset_session_for_tests();
    con::textcolor(colours_of(role::menu).fore);
    con::textbackground(colours_of(role::menu).back);
}

std::string printed_pages(bool puzzle, bool solution) {
    return pages::pages_of(pages::text_format(), session.puzzle, session.text, puzzle, solution);
}

void set_words(std::initializer_list<const char *> words) {
    initialize_word_list();
    for (const char *w : words) session.words.add({std::string(w).substr(0, MAX_WORD_LEN)});
    sort_words();
}

}  // namespace test
