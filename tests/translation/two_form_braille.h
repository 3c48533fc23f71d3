// English braille whose cells braille ASCII writes in two forms each: "`{|}~"
// (the lower-case forms, the ones liblouis's English tables know) and "@[\]^"
// (the upper-case forms). Braille files and typists use either.
#ifndef KALTO_TESTS_TRANSLATION_TWO_FORM_BRAILLE_H
#define KALTO_TESTS_TRANSLATION_TWO_FORM_BRAILLE_H

#include <string>

// Words in the lower-case forms; what each says in U.S. grade 2.
const char* const kTwoFormWords[] = {
    "br{n",         // brown
    "ov}",          // over
    "|",            // out
    "cl|d",         // cloud
    "t{}'s",        // tower's
    "h}b {l",       // herb owl
    ",l|is",        // Louis
    "~u ~w ~!",     // upon word these
    "`s#e",         // $5 in UEB
    "x`y4com",      // x@y.com in UEB
    "p{};l |tcry",  // powerful outcry
};

// The two lines of a braille file that another braille translator wrote in
// the lower-case forms, and what they say in U.S. grade 2.
const char kTwoFormFileLines[] = ",! qk br{n fox jumps ov} ! lazy dog4\n"
                                 ",brl 0 9v5t$ 9 ,fr.e 0,l|is ,brl4";
const char* const kTwoFormFileText[] = {"The quick brown fox jumps over the lazy dog.",
                                        "Braille was invented in France by Louis Braille."};

// The same braille with every cell of the two forms in its upper-case form.
inline std::string UpperCaseForms(std::string braille)
{
    const std::string lower = "`{|}~";
    const std::string upper = "@[\\]^";
    for (char& c : braille) {
        size_t at = lower.find(c);
        if (at != std::string::npos)
            c = upper[at];
    }
    return braille;
}

#endif
