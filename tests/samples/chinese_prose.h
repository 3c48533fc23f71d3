// The Chinese prose the tests and benchmarks share: the fortunes-zh collection,
// in simplified characters as packaged and in traditional ones through OpenCC.
#ifndef KALTO_SAMPLES_CHINESE_PROSE_H
#define KALTO_SAMPLES_CHINESE_PROSE_H

#include <string>

extern const char kFortunesPath[];

// The whole collection in UTF-8; empty when it is not installed.
std::string ReadFortunes();
// The text in traditional characters; empty when OpenCC cannot convert.
std::string ToTraditional(const std::string& simplified);
// The text in the given character set as a file would hold it: characters the
// set lacks are left out.
std::string InCharset(const std::string& utf8, const char* charset);

#endif
