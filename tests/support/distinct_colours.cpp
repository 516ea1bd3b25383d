#include "support/distinct_colours.h"

#include "program/lexigrv.h"

namespace test {

void use_distinct_colours() {
    int *const roles[][2] = {
        {&menu_fore, &menu_back},         {&menu_Fore, &menu_Back},
        {&pop_fore, &pop_back},           {&pop_Fore, &pop_Back},
        {&title_fore, &title_back},       {&analysis_fore, &analysis_back},
        {&input_fore, &input_back},       {&prompt_fore, &prompt_back},
        {&message_fore, &message_back},   {&cross_fore, &cross_back},
        {&new_word_fore, &new_word_back}, {&old_word_fore, &old_word_back},
    };
    constexpr int BACKGROUNDS = 8;
    int n = 0;
    for (auto &role : roles) {
        *role[0] = n + 1;
        *role[1] = n % BACKGROUNDS;
        ++n;
    }
    con::textcolor(menu_fore);
    con::textbackground(menu_back);
}

}  // namespace test
