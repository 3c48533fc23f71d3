// The punctuation tables. Rows are searched in order and the first match
// wins, so a longer text or braille that begins with a shorter one comes first.
#include "translation/kalto_punctuation.h"

const PunctuationEntry MiddleMarks[] = {
    {"、", "^", "頓號"},       // U+3001
    {"､", "^", nullptr},       // U+FF64
    {"、", "~", nullptr},      // U+3001
    {"－－", "--", "破折號"},  // U+FF0D U+FF0D
    {"－", "-'", "連接號"},    // U+FF0D
    {"—", "-'", nullptr},      // U+2014
    {"╴", "-'", nullptr},      // U+2574
    {"，", "-", "逗號"},       // U+FF0C
    {"﹐", "-", nullptr},      // U+FE50
    {"·", ";2", "間隔號"},     // U+00B7
    {"﹒", ";2", nullptr},     // U+FE52
    {"･", ";2", nullptr},      // U+FF65
    {nullptr, nullptr, nullptr},
};

const PunctuationEntry ClosingMarks[] = {
    {"。", "=", "句號"},         // U+3002
    {"｡", "=", nullptr},         // U+FF61
    {"；", "5", "分號"},         // U+FF1B
    {"﹔", "5", nullptr},        // U+FE54
    {"：", "3", "冒號"},         // U+FF1A
    {"︰", "3", nullptr},        // U+FE30
    {"﹕", "3", nullptr},        // U+FE55
    {"？", "8", "問號"},         // U+FF1F
    {"﹖", "8", nullptr},        // U+FE56
    {"！", "!", "感嘆號"},       // U+FF01
    {"﹗", "!", nullptr},        // U+FE57
    {"】", "7'", "關方括號"},    // U+3011
    {"︼", "7'", nullptr},       // U+FE3C
    {"）", "7", "關圓括號"},     // U+FF09
    {"﹚", "7", nullptr},        // U+FE5A
    {"︶", "7", nullptr},        // U+FE36
    {"〕", "7", nullptr},        // U+3015
    {"﹞", "7", nullptr},        // U+FE5E
    {"︺", "7", nullptr},        // U+FE3A
    {"〉", ">'", "關單書名號"},  // U+3009
    {"﹀", ">'", nullptr},       // U+FE40
    {"》", ">", "關雙書名號"},   // U+300B
    {"︾", ">", nullptr},        // U+FE3E
    {"』", "0'", "關雙引號"},    // U+300F
    {"﹄", "0'", nullptr},       // U+FE44
    {"」", "0", "關單引號"},     // U+300D
    {"｣", "0", nullptr},         // U+FF63
    {"﹂", "0", nullptr},        // U+FE42
    {"]", "z", "關名號"},        // U+005D
    {"}", "]", "關著重號"},      // U+007D
    // The text filter turns "}" after Chinese text into its full-width form.
    {"｝", "]", nullptr},  // U+FF5D
    {nullptr, nullptr, nullptr},
};

const PunctuationEntry OpeningMarks[] = {
    {"【", ",7", "開方括號"},    // U+3010
    {"︻", ",7", nullptr},       // U+FE3B
    {"（", "7", "開圓括號"},     // U+FF08
    {"﹙", "7", nullptr},        // U+FE59
    {"︵", "7", nullptr},        // U+FE35
    {"〔", "7", nullptr},        // U+3014
    {"﹝", "7", nullptr},        // U+FE5D
    {"︹", "7", nullptr},        // U+FE39
    {"〈", ",<", "開單書名號"},  // U+3008
    {"︿", ",<", nullptr},       // U+FE3F
    {"《", "<", "開雙書名號"},   // U+300A
    {"︽", "<", nullptr},        // U+FE3D
    {"『", ",8", "開雙引號"},    // U+300E
    {"﹃", ",8", nullptr},       // U+FE43
    {"「", "8", "開單引號"},     // U+300C
    {"｢", "8", nullptr},         // U+FF62
    {"﹁", "8", nullptr},        // U+FE41
    {"[", "_", "開名號"},        // U+005B
    {"{", "(", "開著重號"},      // U+007B
    // The text filter turns "{" before Chinese text into its full-width form.
    {"｛", "(", nullptr},     // U+FF5B
    {"……", "'''", "省略號"},  // U+2026 U+2026
    {"…", "'''", nullptr},    // U+2026
    {"‥", "'''", nullptr},    // U+2025
    {nullptr, nullptr, nullptr},
};

const unsigned char PunctuationSpacing[4][4] = {
    // end, middle, closing, opening
    {0, 0, 0, 1},  // at the start of a run
    {0, 0, 0, 0},  // after a middle mark
    {1, 0, 0, 1},  // after a closing mark
    {0, 0, 0, 0},  // after an opening mark
};
