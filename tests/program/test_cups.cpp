// Real printing: the puzzle menu sends both pages through lpr to a CUPS
// server of the test's own (private socket, spool and state), whose queue
// is a cups-pdf printer writing into a temporary directory.  The PDF that
// arrives must read back as the pages: title, every grid row, the word
// list and the solution table.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;

constexpr auto SERVER_TIMEOUT = std::chrono::seconds(20);
constexpr auto PDF_TIMEOUT = std::chrono::seconds(60);
const char CUPS_PDF_BACKEND[] = "/usr/lib/cups/backend/cups-pdf";
const char CUPS_PDF_PPD[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf takes its settings for a queue from this directory only, by the
// name in the queue's device URI.
const char CUPS_PDF_CONFIG_DIR[] = "/etc/cups";

// Why the test cannot run here, or "" when it can.
std::string missing_requirement() {
    for (const char *program : {"cupsd", "lpadmin", "lpr", "lpstat", "pdftotext"})
        if (!test::have_program(program)) return std::string(program) + " is not installed";
    if (access(CUPS_PDF_BACKEND, F_OK) != 0 || access(CUPS_PDF_PPD, R_OK) != 0)
        return "printer-driver-cups-pdf is not installed";
    // The cups-pdf backend runs only under a cupsd started by root, and its
    // queue settings live in a system directory.
    if (geteuid() != 0) return "a private cupsd with the cups-pdf backend needs root";
    if (access(CUPS_PDF_CONFIG_DIR, W_OK) != 0) return std::string(CUPS_PDF_CONFIG_DIR) + " is not writable";
    return {};
}

void write_text(const std::string &path, const std::string &text) { std::ofstream(path) << text; }

// The settings of the private server: everything it keeps lies in dir.
void write_server_config(const std::string &dir) {
    write_text(dir + "/cupsd.conf", "Listen " + dir +
                                        "/cups.sock\n"
                                        "LogLevel debug\n"
                                        "WebInterface No\n"
                                        "Browsing Off\n"
                                        "DefaultAuthType None\n"
                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    write_text(dir + "/cups-files.conf", "ServerRoot " + dir +
                                             "\n"
                                             "RequestRoot " +
                                             dir +
                                             "/spool\n"
                                             "TempDir " +
                                             dir +
                                             "/tmp\n"
                                             "CacheDir " +
                                             dir +
                                             "/cache\n"
                                             "StateDir " +
                                             dir +
                                             "/state\n"
                                             "Printcap " +
                                             dir +
                                             "/printcap\n"
                                             "ErrorLog " +
                                             dir +
                                             "/log/error_log\n"
                                             "AccessLog " +
                                             dir +
                                             "/log/access_log\n"
                                             "PageLog " +
                                             dir +
                                             "/log/page_log\n"
                                             "SystemGroup root\n");
    for (const char *sub : {"spool", "tmp", "cache", "state", "log", "out", "pdf-spool"})
        fs::create_directory(dir + "/" + sub);
    // The filters run as an unprivileged user.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir + "/tmp", fs::perms::all | fs::perms::sticky_bit);
}

// The queue's cups-pdf settings, removed with the object.
class CupsPdfQueueConfig {
public:
    CupsPdfQueueConfig(const std::string &queue, const std::string &dir)
        : path_(std::string(CUPS_PDF_CONFIG_DIR) + "/cups-pdf-" + queue + ".conf") {
        write_text(path_, "Out " + dir + "/out\nAnonDirName " + dir + "/out\nSpool " + dir + "/pdf-spool\nLog " +
                              dir + "/log\nGrp root\nLogType 7\n");
    }
    ~CupsPdfQueueConfig() { std::remove(path_.c_str()); }

private:
    std::string path_;
};

using test::EnvVar;

std::string first_pdf_in(const std::string &dir) {
    for (const std::string &name : test::directory_entries(dir))
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0) return dir + "/" + name;
    return {};
}

// Blanks, runs of blanks and line ends as pdftotext and the printer may
// differ in them; the words and their order are what must arrive.
std::string squeezed(const std::string &line) {
    std::string out;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<std::string> squeezed_lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
        line = squeezed(line);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

int count_form_feeds(const std::string &text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\f'));
}

// The build, then "Print the puzzle and/or solution", "send puzzle and
// solution to printer", on the headless console.
void build_and_print() {
    test::set_words({"ELEPHANT", "GIRAFFE", "HIPPO", "ZEBRA", "LION", "OKAPI"});
    session.text = {"Animals of the Savanna", {"Find every animal."}};
    test::down();  // "Make a very intricate puzzle"
    test::enter();
    test::key_on_wait('x');  // the key that closes the build screen
    test::down(4);           // "Print the puzzle and/or solution"
    test::enter();
    test::down();  // "send puzzle and solution to printer"
    test::enter();
    test::run_until_keys_run_out([] { puzzle_menu(); });
}

class Cups : public test::Screen {};

TEST_F(Cups, BothPagesArriveAsAPdfThroughLpr) {
    const std::string why = missing_requirement();
    if (!why.empty()) GTEST_SKIP() << "Real printing is not tried: " << why << ".";

    test::TempDir dir;
    write_server_config(dir.path());
    const std::string queue = "lexigrv_test_" + std::to_string(getpid());
    CupsPdfQueueConfig queue_config(queue, dir.path());
    const std::string socket = dir.file("cups.sock");

    test::Background cupsd({test::run_command("command -v cupsd | tr -d '\\n'"), "-f", "-c",
                            dir.file("cupsd.conf"), "-s", dir.file("cups-files.conf")},
                           dir.file("cupsd.out"));
    ASSERT_TRUE(cupsd.started());
    EnvVar server("CUPS_SERVER", socket.c_str());
    const bool up = test::poll_until(
        [&] {
            int status = 1;
            test::run_command("lpstat -r", &status);
            return status == 0;
        },
        SERVER_TIMEOUT);
    if (!up) {
        const std::string log = test::read_file(dir.file("cupsd.out"));
        GTEST_SKIP() << "Real printing is not tried: the private cupsd did not start: " << log;
    }

    // A server just started may still turn a connection away for a moment.
    std::string said;
    const bool added = test::poll_until(
        [&] {
            int status = 1;
            said = test::run_command("(lpadmin -p " + queue + " -E -v cups-pdf:/" + queue + " -P " + CUPS_PDF_PPD +
                                         // The default renderer turns the text into
                                         // glyphs that pdftotext cannot read back.
                                         " -o pdftops-renderer-default=pdftocairo 2>&1)",
                                     &status);
            return status == 0;
        },
        SERVER_TIMEOUT);
    ASSERT_TRUE(added) << said << test::read_file(dir.file("log/error_log"));

    EnvVar printer("PRINTER", queue.c_str());
    EnvVar own_command("LEXIGRV_PRINTER", nullptr);
    EnvVar seed("LEXIGRV_SEED", "1994");
    build_and_print();
    ASSERT_EQ(session.puzzle.puzzle_flag, 1) << con::headless::dump();
    // Nothing was reported: the menu is back, with no message over it.
    EXPECT_NE(con::headless::dump().find("P U Z Z L E   M E N U"), std::string::npos) << con::headless::dump();
    EXPECT_EQ(con::headless::dump().find("printer command"), std::string::npos) << con::headless::dump();

    std::string text;
    const bool arrived = test::poll_until(
        [&] {
            const std::string pdf = first_pdf_in(dir.file("out"));
            if (pdf.empty()) return false;
            int rc = 1;
            text = test::run_command("pdftotext -layout " + test::shell_quote(pdf) + " -", &rc);
            // Both pages, read to their end: the PDF is complete.
            return rc == 0 && count_form_feeds(text) >= 2;
        },
        PDF_TIMEOUT);
    ASSERT_TRUE(arrived) << "no PDF in " << dir.file("out") << "\n"
                         << test::run_command("lpstat -o; tail -20 " + dir.file("log/error_log"));

    // Every line of the pages, in order: title, instructions, grid rows,
    // word list; then the solution's labels, rows and table.
    const std::vector<std::string> expected = squeezed_lines(test::printed_pages(true, true));
    const std::vector<std::string> got = squeezed_lines(text);
    std::size_t at = 0;
    for (const std::string &line : expected) {
        auto found = std::find(got.begin() + static_cast<std::ptrdiff_t>(at), got.end(), line);
        EXPECT_NE(found, got.end()) << "missing or out of order: \"" << line << "\"\nPDF text:\n" << text;
        if (found != got.end()) at = static_cast<std::size_t>(found - got.begin()) + 1;
    }
    EXPECT_EQ(count_form_feeds(text), 2) << "two pages";
    EXPECT_NE(text.find("Animals of the Savanna"), std::string::npos);
    EXPECT_NE(text.find("Start Direction"), std::string::npos);
}

}  // namespace
