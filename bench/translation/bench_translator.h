// The translator of the benchmarks: the staged tree's dictionaries and
// liblouis tables, with no word list of the user's.
#ifndef KALTO_BENCH_TRANSLATION_BENCH_TRANSLATOR_H
#define KALTO_BENCH_TRANSLATION_BENCH_TRANSLATOR_H

#include <cstdio>
#include <string>

#include "translation/kalto_translator.h"

// False, after saying so, when the translator does not start.
inline bool StartStagedTranslator()
{
    ByteString dictionaries((std::string(KALTO_STAGE_DIR) + "/dict/").c_str());
    if (InitTranslator(dictionaries, ByteString("/nonexistent/")))
        return true;
    std::printf("the translator does not start over %s\n", dictionaries.Data());
    return false;
}

#endif
