// The headless backend: keys from a script, the screen read back by tests.
// When the script runs out, getch throws EndOfInput so a scripted run ends
// instead of hanging.
#include <cstdio>
#include <deque>

#include "console/backend.h"
#include "console/console.h"

namespace con::detail {

class HeadlessBackend final : public Backend {
public:
    // A key marked hidden is not seen by kbhit until getch takes it, so a
    // script can answer a prompt that follows a stretch of keyboard polling
    // (a build) without the polls eating the answer.
    struct Key {
        int code;
        bool hidden;
    };
    std::deque<Key> keys;
    int bell_count = 0;
    int mode = MODE_C80;
    int idle_key = -1;

    int read_key() override {
        if (keys.empty()) {
            if (idle_key >= 0) return idle_key;
            throw EndOfInput{};
        }
        int k = keys.front().code;
        keys.pop_front();
        return k;
    }
    bool key_waiting() override { return !keys.empty() && !keys.front().hidden; }
    void present() override {}
    void bell() override { ++bell_count; }
    std::string screen_problem() override { return {}; }
    int video_mode() override { return mode; }
    void line_output(const char *text, std::size_t length) override {
        std::fwrite(text, 1, length, stdout);
        std::fflush(stdout);
    }
    void start() override {}
    void end() override {}
    void suspend() override {}
    void resume() override {}
};

namespace {
HeadlessBackend *current = nullptr;
}

std::unique_ptr<Backend> make_headless_backend() {
    auto b = std::make_unique<HeadlessBackend>();
    current = b.get();
    return b;
}

HeadlessBackend *headless_backend() { return current; }

}  // namespace con::detail

namespace con::headless {
namespace {
detail::HeadlessBackend &hb() {
    if (!detail::headless_backend()) use_headless_backend();
    return *detail::headless_backend();
}
}  // namespace

void push_key(int code) { hb().keys.push_back({code & 0xFF, false}); }
void push_key_on_wait(int code) { hb().keys.push_back({code & 0xFF, true}); }
void set_idle_key(int code) { hb().idle_key = code < 0 ? -1 : (code & 0xFF); }
void push_text(const std::string &text) {
    for (unsigned char c : text) push_key(c);
}
void push_paste(const std::string &text) {
    for (unsigned char c : text) hb().keys.push_back({(c == '\n' ? K_ENTER : c) | detail::PASTED, false});
}
void push_ext(int scan_code) {
    hb().keys.push_back({0, false});
    hb().keys.push_back({scan_code & 0xFF, false});
}
void clear_keys() { hb().keys.clear(); }
int keys_left() { return static_cast<int>(hb().keys.size()); }
void set_video_mode(int mode) { hb().mode = mode; }
int bells() { return hb().bell_count; }

std::string text(int x, int y, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>(cell_at(x + i, y).ch);
    return s;
}
std::string row_text(int y) { return text(1, y, SCREEN_COLS); }
std::string dump() {
    std::string s;
    for (int y = 1; y <= SCREEN_ROWS; ++y) {
        s += row_text(y);
        if (y < SCREEN_ROWS) s += '\n';
    }
    return s;
}
int fg_at(int x, int y) { return cell_at(x, y).attr & 0x0F; }
int bg_at(int x, int y) { return (cell_at(x, y).attr >> 4) & 0x07; }

}  // namespace con::headless
