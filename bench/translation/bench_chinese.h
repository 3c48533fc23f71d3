// The Chinese prose the benchmarks share: the fortunes-zh collection, in
// simplified characters as packaged and in traditional ones through OpenCC.
#ifndef KALTO_BENCH_TRANSLATION_BENCH_CHINESE_H
#define KALTO_BENCH_TRANSLATION_BENCH_CHINESE_H

#include <string>

extern const char kFortunesPath[];

// The whole collection in UTF-8; empty when it is not installed.
std::string ReadFortunes();
// The text in traditional characters; empty when OpenCC cannot convert.
std::string ToTraditional(const std::string& simplified);

#endif
