// The build driver and the word-choosing functions.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "internal.h"
#include "readings_internal.h"

namespace engine {
namespace {

// Progress messages of pick_best_word, one per value of rm: the text
// before the argument, the argument, the text after it.
enum class progress_arg { none, examined_word, best_word, letters_placed };
struct progress_message {
    const char *before;
    progress_arg arg;
    const char *after;
};
constexpr progress_message progress_messages[] = {
    {" Checking ", progress_arg::examined_word, " "},
    {" Checking ", progress_arg::examined_word, " "},
    {" Checking ", progress_arg::examined_word, " "},
    {" Checking ", progress_arg::examined_word, " "},
    {" ", progress_arg::best_word, " looks good "},
    {" ", progress_arg::best_word, " looks good "},
    {" ", progress_arg::best_word, " looks good "},
    {" Working ... ", progress_arg::none, ""},
    {" Thinking ... ", progress_arg::none, ""},
    {" Slow, isn't it? ", progress_arg::none, ""},
    {" Be patient -- I'll get there! ", progress_arg::none, ""},
    {" Isn't this fun? ", progress_arg::none, ""},
    {" ", progress_arg::letters_placed, " letters placed, so far "},
    {" This may take a long time! ", progress_arg::none, ""},
};
constexpr int N_PROGRESS_MESSAGES = static_cast<int>(std::size(progress_messages));
// Above this, the messages are the chatty ones, which change more often.
constexpr int LAST_WORD_MESSAGE = 6;
constexpr int ASSURE_SIZE = 43;

// A word that lies inside another (PEN in PENGUIN, GOD in DOG read
// backwards) can only read once where it shares that word's cells, and it
// finds them best when that word is laid first: the word it lies in goes
// first, the longest such one (and so on up, TIN in ACTINIUM in
// PROTACTINIUM).
bool lies_inside(const std::string &small, const std::string &large) {
    if (small.size() >= large.size()) return false;
    const std::string back(small.rbegin(), small.rend());
    return large.find(small) != std::string::npos || large.find(back) != std::string::npos;
}

int container_first(const puzzle &p, int w) {
    while (p.word[w].length() >= SHORTEST_READ_WORD) {
        int outer = -1;
        for (int v = 0; v < p.number_of_words(); ++v)
            if (!p.is_placed(v) && lies_inside(p.word[w].letter, p.word[v].letter) &&
                (outer < 0 || p.word[v].length() > p.word[outer].length()))
                outer = v;
        if (outer < 0) break;
        w = outer;
    }
    return w;
}

int lowest_unused_word(const puzzle &p) {
    int w = 0;
    while (p.is_placed(w)) ++w;
    return w;
}

// The search result stands for w unless the build was stopped or no
// position exists, which the watcher is told.
int result_of_search(puzzle &p, int w, engine::search find, build_observer *watch) {
    if (!p.break_flag) settle(p, w, find, watch);
    if (p.break_flag) return -1;
    if (p.bestd != 0) return w;
    report_unfit(p, w, watch);
    return -1;
}

// The longest words first, where they cross the most; false when the
// build has to stop.
bool place_opening_words(puzzle &p, const build_method &m, int *done, build_observer *watch) {
    for (int n = 0; n < m.opening_words; ++n) {
        const int w = longest_unused_word(p);
        best_fit(p, w, watch);
        if (result_of_search(p, w, best_fit, watch) < 0) return false;
        place_watched_word(p, w, watch);
        ++*done;
    }
    return true;
}

bool redraw_progress_message(puzzle &p, int rm) {
    return p.random.draw() % 2 == 0 || (rm > LAST_WORD_MESSAGE && p.random.draw() % 3 == 0);
}

void build_progress_message(const puzzle &p, char *assure, int rm, int k, int w) {
    const progress_message &m = progress_messages[rm];
    switch (m.arg) {
        case progress_arg::examined_word:
            std::snprintf(assure, ASSURE_SIZE, "%s%s%s", m.before, p.word[k].letter.c_str(), m.after);
            break;
        case progress_arg::best_word:
            std::snprintf(assure, ASSURE_SIZE, "%s%s%s", m.before, p.word[w].letter.c_str(), m.after);
            break;
        case progress_arg::letters_placed:
            std::snprintf(assure, ASSURE_SIZE, "%s%d%s", m.before, p.L_placed + p.I_placed, m.after);
            break;
        case progress_arg::none:
            std::snprintf(assure, ASSURE_SIZE, "%s%s", m.before, m.after);
            break;
    }
}

// The word whose best place crosses the most letters, each scored by fit
// (best_fit or what stands for it); every word left is looked at and told
// to the watcher, the ties drawn for.
template <class Fit>
int pick_best_word_by(puzzle &p, Fit fit, build_observer *watch) {
    char assure[ASSURE_SIZE];
    int w = lowest_unused_word(p);
    fit(p, w, watch);
    int iw = p.besti;
    int rm = 0;
    for (int k = w + 1; k < p.number_of_words(); ++k) {
        if (stop_asked(p, watch)) return -1;
        if (p.is_placed(k)) continue;
        if (redraw_progress_message(p, rm)) rm = p.random.draw() % N_PROGRESS_MESSAGES;
        if (watch) {
            build_progress_message(p, assure, rm, k, w);
            watch->progress(p, assure, k);
        }
        fit(p, k, watch);
        if (p.break_flag) return -1;
        if (p.besti > iw || (p.besti == iw && p.random.draw() % 2 == 0)) {
            iw = p.besti;
            w = k;
        }
    }
    w = container_first(p, w);
    fit(p, w, watch);
    return result_of_search(p, w, best_fit, watch);
}

// The opening words, then the rest one at a time, each chosen by choose.
template <class Choose>
bool lay_in_turn(puzzle &p, const build_method &m, build_observer *watch, Choose choose) {
    int done = 0;
    if (!place_opening_words(p, m, &done, watch)) return false;
    while (done < p.number_of_words()) {
        if (watch) watch->counters(p, done);
        const int w = choose();
        if (w < 0 || p.break_flag) return false;
        place_watched_word(p, w, watch);
        ++done;
    }
    return true;
}

// The next word is the one whose best place crosses the most letters.
bool lay_best_first(puzzle &p, const build_method &m, build_observer *watch) {
    if (p.number_of_words() < p.keep_offers_from)
        return lay_in_turn(p, m, watch, [&] { return pick_best_word(p, watch); });
    kept_fits kept;
    const auto fit = [&kept](puzzle &q, int w, build_observer *watching) { kept.fit(q, w, watching); };
    return lay_in_turn(p, m, watch, [&] {
        kept.catch_up(p);
        return pick_best_word_by(p, fit, watch);
    });
}

// The next word is drawn at random from those left.
bool lay_at_random(puzzle &p, const build_method &m, build_observer *watch) {
    return lay_in_turn(p, m, watch, [&] { return pick_unused_word(p, m, watch); });
}

bool lay_densely(puzzle &p, const build_method &, build_observer *watch) { return lay_dense_words(p, watch); }

// Every word unplaced, the field blank, the counters and flags cleared, and
// a filler from the alphabet drawn: how every build starts.
void clear_field(puzzle &p) {
    std::fill(p.place.begin(), p.place.end(), placement{});
    p.grid.fill(BLANK);
    index_field(p);
    p.L_placed = 0;
    p.I_placed = 0;
    p.puzzle_flag = false;
    p.break_flag = false;
    p.unfit_word = -1;
    // A set builds the same list again and again: its index is made once.
    if (!list_indexed(p)) p.listed = index_words(p.word);
    draw_filler_before_words(p);
}

const build_method METHOD_TABLE[] = {
    {"intricate", "Make a very intricate puzzle", 2, lay_best_first, best_fit, false},
    {"quick", "Make a puzzle, fairly quickly", 2, lay_at_random, best_fit, false},
    {"sparse", "Make a puzzle, with no (or few) intersections", 0, lay_at_random, worst_fit, false},
    {"single", "Make a puzzle, with single intersections", 0, lay_at_random, one_intersection_fit, false},
    // lexigrv-make's own: a small rectangle with the most crossings, found
    // by a packing of its own rather than by one search a word.
    {"dense", nullptr, 0, lay_densely, nullptr, true},
};

}  // namespace

const std::span<const build_method> BUILD_METHODS(METHOD_TABLE);

const build_method *method_named(const std::string &name) {
    for (const build_method &m : BUILD_METHODS)
        if (name == m.name) return &m;
    return nullptr;
}

void make_puzzle(puzzle &p, const build_method &method, build_observer *watch) {
    clear_field(p);
    if (watch) watch->build_started(p);
    // Blocked words spelled across words' letters are looked for once the
    // layout stands (the searches mind only the list's own words).
    const bool complete = method.lay(p, method, watch) && make_readings_fair(p, method, watch);
    if (complete) {
        // The rectangle first: blocked words are looked for only where the
        // pages show letters.
        calc_dimensions(p);
        mend_filler(p);
    }
    p.puzzle_flag = complete;
    if (watch) watch->build_ended(p, complete);
}

int longest_unused_word(const puzzle &p) {
    int w = lowest_unused_word(p);
    for (int k = w + 1; k < p.number_of_words(); ++k)
        if (!p.is_placed(k) && p.word[k].length() > p.word[w].length()) w = k;
    return w;
}

int pick_best_word(puzzle &p, build_observer *watch) { return pick_best_word_by(p, best_fit, watch); }

int pick_unused_word(puzzle &p, const build_method &method, build_observer *watch) {
    int w;
    do {
        w = p.random.draw() % p.number_of_words();
    } while (p.is_placed(w) && !stop_asked(p, watch));
    if (p.break_flag) return -1;
    w = container_first(p, w);
    method.search(p, w, watch);
    return result_of_search(p, w, method.search, watch);
}

}  // namespace engine
