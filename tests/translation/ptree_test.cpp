/*
 * Checks that a dictionary for longest-prefix lookup can be written, opened, searched and
 * verified, in memory and in files, and that bad arguments and damaged bytes are turned down.
 * In-memory tests follow one path: a Block runs the writer over some entries and keeps the
 * finished bytes, an OwnedReader opens a private copy, and Matched turns a lookup into a short
 * string to compare. File tests close the writer before a reader opens the same path. The broadest
 * checks compare the reader with a std::map searched by brute force over seeded random keys.
 */
#include "translation/kalto_ptree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char kTitle[] = "KAlto user text dictionary";

// A dictionary block built in memory, copied into an exact-size heap buffer
// so that any read past its end is caught by the address sanitizer.
using Entries = std::vector<std::pair<std::string, std::string>>;

// The bytes outlive the writer that made them, so a test can cut or damage them freely. Insert
// results are dropped here, so an entry the writer refuses, such as a repeated key, is simply
// absent.
struct Block {
    std::vector<unsigned char> bytes;

    explicit Block(const Entries& entries, const char* title = kTitle)
    {
        PtreeWriter* w = ptree_writer_open_memory(title);
        for (const auto& e : entries)
            ptree_insert(w, e.first.c_str(), e.second.c_str());
        uint32_t n = 0;
        const unsigned char* data = ptree_writer_data(w, &n);
        bytes.assign(data, data + n);
        ptree_writer_close(w);
    }
};

// A reader over a private exact-size copy of some bytes.
class OwnedReader {
public:
    // A null title skips the title comparison. A failed open leaves get() null, which several
    // tests expect, so a test that needs the reader must assert it first.
    OwnedReader(const std::vector<unsigned char>& bytes, const char* title)
        : copy_(new unsigned char[bytes.size()]), reader_(nullptr)
    {
        std::memcpy(copy_, bytes.data(), bytes.size());
        reader_ = ptree_open_memory(copy_, bytes.size(), title);
    }
    ~OwnedReader()
    {
        // The reader goes first because it was opened over copy_. After a failed open it is null,
        // which ptree_close accepts.
        ptree_close(reader_);
        delete[] copy_;
    }
    OwnedReader(const OwnedReader&) = delete;
    OwnedReader& operator=(const OwnedReader&) = delete;
    PtreeReader* get() const { return reader_; }

private:
    unsigned char* copy_;
    PtreeReader* reader_;
};

std::string TempPath(const char* name)
{
    // The process id keeps concurrent test processes from sharing files. A leftover file is still
    // possible, so a test must unlink or overwrite its path before relying on the contents.
    return std::string(::testing::TempDir()) + "kalto_ptree_" + std::to_string(getpid()) + "_" + name;
}

long FileSize(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    std::fseek(f, 0, SEEK_END);
    long n = std::ftell(f);
    std::fclose(f);
    return n;
}

// ASSERT_TRUE needs a void function and leaves only this one, so the calling test goes on after a
// failed open.
void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Folds a lookup into one comparable string: "ab=2" for a hit, "ab=" for an empty value and "-"
// for a miss. The early return matters because the matched key and value are null after a miss,
// and a std::string cannot be built from null.
std::string Matched(PtreeReader* r, const std::string& input)
{
    int n = ptree_match(r, input.data(), static_cast<int>(input.size()));
    if (n == 0)
        return "-";
    return std::string(ptree_matched_key(r)) + "=" + ptree_matched_value(r);
}

TEST(Ptree, LongestPrefixCases)
{
    Block block(Entries{{"a", "1"}, {"ab", "2"}});
    OwnedReader r(block.bytes, kTitle);
    ASSERT_TRUE(r.get());
    // matched is the length of the key found. With "a" and "ab" stored, "abc" finds "ab", "ac"
    // falls back to "a", and "abc" limited to one byte can reach no further than "a".
    struct Case {
        const char* input;
        int length;  // given to the match; -1 reads up to the NUL
        int matched;
        const char* entry;
    } cases[] = {
        {"abc", -1, 2, "ab=2"}, {"ac", -1, 1, "a=1"}, {"b", -1, 0, "-"},
        {"a", -1, 1, "a=1"},    {"abc", 1, 1, "a=1"}, {"abc", 3, 2, "ab=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " " + std::to_string(c.length));
        EXPECT_EQ(ptree_match(r.get(), c.input, c.length), c.matched);
        int length = c.length < 0 ? static_cast<int>(std::strlen(c.input)) : c.length;
        EXPECT_EQ(Matched(r.get(), std::string(c.input, static_cast<size_t>(length))), c.entry);
    }
    // A miss clears the last match.
    ptree_match(r.get(), "b", -1);
    EXPECT_EQ(ptree_matched_key(r.get()), nullptr);
    EXPECT_EQ(ptree_matched_value(r.get()), nullptr);
}

TEST(Ptree, StoredKeyLongerThanInputNeverMatches)
{
    Block block(Entries{{"ab", "x"}});
    OwnedReader r(block.bytes, nullptr);
    EXPECT_EQ(ptree_match(r.get(), "a", -1), 0);
    EXPECT_EQ(ptree_match(r.get(), "abc", 1), 0);
}

TEST(Ptree, EmptyDictionaryAndParameterErrors)
{
    Block block(Entries{});
    OwnedReader r(block.bytes, kTitle);
    ASSERT_TRUE(r.get());
    EXPECT_EQ(ptree_match(r.get(), "abc", -1), 0);
    EXPECT_EQ(ptree_matched_key(r.get()), nullptr);
    // Finding nothing in an empty dictionary is an ordinary miss and leaves no error, unlike the
    // zero length and the null input below.
    EXPECT_EQ(ptree_last_error(r.get()), nullptr);
    EXPECT_EQ(ptree_match(r.get(), "abc", 0), 0);
    EXPECT_STREQ(ptree_last_error(r.get()), "Invalid match parameters");
    EXPECT_EQ(ptree_match(r.get(), nullptr, 3), 0);
    EXPECT_STREQ(ptree_last_error(r.get()), "Invalid match parameters");
    EXPECT_EQ(ptree_match(nullptr, "abc", -1), 0);
    EXPECT_FALSE(ptree_may_have_prefix(r.get(), "abc", -1));
    EXPECT_FALSE(ptree_may_have_prefix(nullptr, "abc", -1));
    EXPECT_EQ(ptree_matched_key(nullptr), nullptr);
    EXPECT_EQ(ptree_matched_value(nullptr), nullptr);
    ptree_close(nullptr);
    EXPECT_TRUE(ptree_verify(r.get()));
}

TEST(Ptree, TitleAndTagChecks)
{
    Block block(Entries{{"k", "v"}});
    EXPECT_TRUE(OwnedReader(block.bytes, kTitle).get());
    EXPECT_TRUE(OwnedReader(block.bytes, nullptr).get());
    EXPECT_FALSE(OwnedReader(block.bytes, "KAlto user braille dictionary").get());
    EXPECT_FALSE(ptree_open_memory(nullptr, 100, nullptr));
    std::vector<unsigned char> badTag = block.bytes;
    // Byte 12 lies in the fixed part of the header, ahead of the title at byte 19. No title is
    // asked for, so the refusal must come from the tag and not from a title comparison.
    badTag[12] = 'X';
    EXPECT_FALSE(OwnedReader(badTag, nullptr).get());
    // The title's NUL must lie inside the block.
    std::vector<unsigned char> cut(block.bytes.begin(), block.bytes.begin() + 25);
    // With the title at byte 19, a 25-byte block keeps its first six characters and no NUL.
    EXPECT_FALSE(OwnedReader(cut, nullptr).get());
}

TEST(Ptree, WriterEdgeCases)
{
    PtreeWriter* w = ptree_writer_open_memory("T");
    EXPECT_EQ(ptree_insert(w, "", "v"), 0);  // the empty key
    EXPECT_EQ(ptree_insert(w, nullptr, "v"), 0);
    EXPECT_EQ(ptree_insert(nullptr, "k", "v"), 0);
    EXPECT_EQ(ptree_insert(w, "a", "first"), 1);
    // A repeated key returns 0 and the first value stays, as the "ax" lookup below shows.
    EXPECT_EQ(ptree_insert(w, "a", "second"), 0);
    EXPECT_EQ(ptree_insert(w, "ab", nullptr), 1);
    EXPECT_EQ(ptree_insert(w, "abc", "3"), 1);
    uint32_t n = 0;
    const unsigned char* data = ptree_writer_data(w, &n);
    std::vector<unsigned char> bytes(data, data + n);
    ptree_writer_close(w);

    OwnedReader r(bytes, "T");
    EXPECT_EQ(Matched(r.get(), "abcd"), "abc=3");
    EXPECT_EQ(Matched(r.get(), "abd"), "ab=");
    EXPECT_EQ(Matched(r.get(), "ax"), "a=first");
    EXPECT_TRUE(ptree_verify(r.get()));
}

// A header longer than the growth slack still lands inside the block.
TEST(Ptree, TitleLongerThanGrowthSlack)
{
    std::string title(0x90000, 't');
    PtreeWriter* w = ptree_writer_open_memory(title.c_str());
    EXPECT_EQ(ptree_insert(w, "k", "v"), 1);
    uint32_t n = 0;
    const unsigned char* data = ptree_writer_data(w, &n);
    std::vector<unsigned char> bytes(data, data + n);
    ptree_writer_close(w);
    OwnedReader r(bytes, title.c_str());
    ASSERT_TRUE(r.get());
    EXPECT_EQ(Matched(r.get(), "kk"), "k=v");
}

TEST(Ptree, KeyLengthLimit)
{
    std::string longest(PTREE_MAX_KEY_LENGTH, 'x');
    std::string tooLong(PTREE_MAX_KEY_LENGTH + 1, 'x');
    // The two longest keys differ in their last byte alone, so a search has to compare right up to
    // the limit to tell them apart.
    std::string otherLongest = longest;
    otherLongest.back() = 'y';
    PtreeWriter* w = ptree_writer_open_memory(nullptr);
    EXPECT_EQ(ptree_insert(w, tooLong.c_str(), "no"), 0);
    EXPECT_EQ(ptree_insert(w, longest.c_str(), "max"), 1);
    EXPECT_EQ(ptree_insert(w, otherLongest.c_str(), "other"), 1);
    EXPECT_EQ(ptree_insert(w, "x", "one"), 1);
    uint32_t n = 0;
    const unsigned char* data = ptree_writer_data(w, &n);
    std::vector<unsigned char> bytes(data, data + n);
    ptree_writer_close(w);

    OwnedReader r(bytes, nullptr);
    // The input runs past the limit, and the match must stop at PTREE_MAX_KEY_LENGTH rather than
    // fail because of the extra bytes. A trace of the refused longer key would show up here as a
    // match one byte longer.
    EXPECT_EQ(ptree_match(r.get(), (tooLong + "z").c_str(), -1), PTREE_MAX_KEY_LENGTH);
    EXPECT_STREQ(ptree_matched_value(r.get()), "max");
    EXPECT_EQ(ptree_match(r.get(), (otherLongest + "z").c_str(), -1), PTREE_MAX_KEY_LENGTH);
    EXPECT_STREQ(ptree_matched_value(r.get()), "other");
    EXPECT_EQ(ptree_match(r.get(), "xxy", -1), 1);
    EXPECT_TRUE(ptree_verify(r.get()));
}

TEST(Ptree, FileWriterAndReader)
{
    std::string path = TempPath("file.dic");
    unlink(path.c_str());
    EXPECT_FALSE(ptree_writer_open(nullptr, kTitle));
    EXPECT_FALSE(ptree_writer_open("", kTitle));

    // Closing at once leaves the header alone.
    ASSERT_TRUE(ptree_writer_close(ptree_writer_open(path.c_str(), kTitle)));
    // The header is 19 fixed bytes, the title and its NUL: 19 + 26 + 1 = 46 for kTitle.
    EXPECT_EQ(FileSize(path), static_cast<long>(19 + std::strlen(kTitle) + 1));

    PtreeWriter* w = ptree_writer_open(path.c_str(), kTitle);
    ASSERT_TRUE(w);
    EXPECT_EQ(ptree_insert(w, "ab", "first"), 1);
    ASSERT_TRUE(ptree_writer_close(w));

    // Reopening with the same title keeps the entries and appends.
    w = ptree_writer_open(path.c_str(), kTitle);
    // The 0 shows that the writer also searches the entries already in the file, not just those
    // added since it was opened.
    EXPECT_EQ(ptree_insert(w, "ab", "again"), 0);
    EXPECT_EQ(ptree_insert(w, "a", "second"), 1);
    ASSERT_TRUE(ptree_writer_close(w));

    PtreeReader* r = ptree_open_file(path.c_str(), kTitle);
    ASSERT_TRUE(r);
    EXPECT_EQ(Matched(r, "abc"), "ab=first");
    EXPECT_EQ(Matched(r, "ac"), "a=second");
    EXPECT_TRUE(ptree_verify(r));
    EXPECT_FALSE(ptree_open_file(path.c_str(), "other title"));
    ptree_close(r);

    // A closed reader leaves the file free to be removed and written anew.
    ASSERT_EQ(unlink(path.c_str()), 0);
    w = ptree_writer_open(path.c_str(), kTitle);
    EXPECT_EQ(ptree_insert(w, "z", "new"), 1);
    ASSERT_TRUE(ptree_writer_close(w));
    r = ptree_open_file(path.c_str(), kTitle);
    EXPECT_EQ(Matched(r, "ab"), "-");
    EXPECT_EQ(Matched(r, "zz"), "z=new");
    ptree_close(r);

    // Another title resets the dictionary.
    w = ptree_writer_open(path.c_str(), "another");
    ASSERT_TRUE(ptree_writer_close(w));
    EXPECT_EQ(FileSize(path), static_cast<long>(19 + std::strlen("another") + 1));
    r = ptree_open_file(path.c_str(), "another");
    EXPECT_EQ(Matched(r, "zz"), "-");
    ptree_close(r);

    EXPECT_FALSE(ptree_open_file((path + ".missing").c_str(), nullptr));
    WriteFile(path, {});
    EXPECT_FALSE(ptree_open_file(path.c_str(), nullptr));
    unlink(path.c_str());
}

// Large dictionary files are mapped rather than read whole.
TEST(Ptree, LargeFileIsMapped)
{
    std::string path = TempPath("large.dic");
    unlink(path.c_str());
    // 9 << 20 makes a value of 9,437,184 bytes. The test sees lookup results but not how the file
    // was loaded, so this size must stay above the reader's limit for mapping if that path is to
    // be exercised.
    std::string big(9 << 20, 'v');
    PtreeWriter* w = ptree_writer_open(path.c_str(), kTitle);
    EXPECT_EQ(ptree_insert(w, "big", big.c_str()), 1);
    EXPECT_EQ(ptree_insert(w, "b", "small"), 1);
    ASSERT_TRUE(ptree_writer_close(w));
    PtreeReader* r = ptree_open_file(path.c_str(), kTitle);
    ASSERT_TRUE(r);
    EXPECT_EQ(ptree_match(r, "bigger", -1), 3);
    EXPECT_EQ(std::strlen(ptree_matched_value(r)), big.size());
    EXPECT_EQ(Matched(r, "bx"), "b=small");
    ptree_close(r);
    unlink(path.c_str());
}

TEST(Ptree, WriterRefusesUnwritablePath)
{
    EXPECT_FALSE(ptree_writer_open("/nonexistent-folder/x.dic", kTitle));
    EXPECT_FALSE(ptree_writer_open(::testing::TempDir().c_str(), kTitle));
}

TEST(Ptree, PrefixQuestionParameters)
{
    Block block(Entries{{"abc", "1"}});
    OwnedReader r(block.bytes, kTitle);
    ASSERT_EQ(ptree_match(r.get(), "abcd", -1), 3);
    EXPECT_TRUE(ptree_may_have_prefix(r.get(), "ab", -1));
    EXPECT_TRUE(ptree_may_have_prefix(r.get(), "abx", 2));
    EXPECT_FALSE(ptree_may_have_prefix(r.get(), "ab", 0));
    EXPECT_FALSE(ptree_may_have_prefix(r.get(), "", -1));
    EXPECT_FALSE(ptree_may_have_prefix(r.get(), nullptr, 2));
    // The question leaves the last match as it was.
    EXPECT_STREQ(ptree_matched_key(r.get()), "abc");
    // Unlike ptree_match, the prefix question records no error for a zero length or a null input.
    EXPECT_EQ(ptree_last_error(r.get()), nullptr);
}

TEST(Ptree, FilterWordsServeAnotherReaderOverTheSameBlock)
{
    Block block(Entries{{"abc", "1"}, {"abd", "2"}, {"b", "3"}});
    OwnedReader first(block.bytes, kTitle);
    size_t count = 0;
    const uint64_t* words = ptree_filter_words(first.get(), &count);
    ASSERT_TRUE(words);
    ASSERT_GT(count, 0u);

    OwnedReader second(block.bytes, kTitle);
    // Words are accepted only with the block's own count. A refused attempt must leave the reader
    // without words, since the valid call further down has to succeed.
    EXPECT_FALSE(ptree_use_filter_words(second.get(), words, count + 1));
    // Words that do not hold the block's keys are refused.
    std::vector<uint64_t> blank(count, 0);
    EXPECT_FALSE(ptree_use_filter_words(second.get(), blank.data(), count));
    ASSERT_TRUE(ptree_use_filter_words(second.get(), words, count));
    EXPECT_FALSE(ptree_use_filter_words(second.get(), words, count));  // it has one now
    size_t given = 0;
    // The reader hands back the very pointer it was given, so the words are shared and not copied.
    // They came from first, which is declared earlier and therefore destroyed later; the reverse
    // order could leave second with a dangling pointer.
    EXPECT_EQ(ptree_filter_words(second.get(), &given), words);
    EXPECT_EQ(given, count);
    EXPECT_EQ(Matched(second.get(), "abcx"), "abc=1");
    EXPECT_EQ(Matched(second.get(), "bb"), "b=3");
    EXPECT_EQ(ptree_match(second.get(), "ax", -1), 0);

    Block empty(Entries{});
    OwnedReader none(empty.bytes, kTitle);
    EXPECT_EQ(ptree_filter_words(none.get(), &given), nullptr);
    EXPECT_EQ(given, 0u);
    EXPECT_FALSE(ptree_use_filter_words(none.get(), words, count));
    EXPECT_FALSE(ptree_use_filter_words(nullptr, words, count));
}

// Longest stored key that is a prefix of input, by brute force.
std::string BruteForce(const std::map<std::string, std::string>& dict, const std::string& input)
{
    // Lengths are tried downwards, so the first hit is the longest. An empty result can only mean
    // no match, because the random keys have at least one byte.
    for (size_t n = input.size(); n > 0; --n) {
        if (dict.count(input.substr(0, n)))
            return input.substr(0, n);
    }
    return "";
}

bool SomeKeyBegins(const std::map<std::string, std::string>& dict, const std::string& prefix)
{
    // In sorted order the keys that begin with prefix sit together, starting at the first key not
    // below it, so one comparison is enough. With keys "aa" and "abc", "ab" lands on "abc" and
    // succeeds, while "ac" lands on the end.
    auto it = dict.lower_bound(prefix);
    return it != dict.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

// Both bounds are inclusive. low must be at least 1, since keys reach the writer as C strings and
// a zero byte would cut them short.
struct Alphabet {
    const char* name;
    int low, high;  // byte range
};

void CheckAgainstBruteForce(const Alphabet& alphabet, bool shuffled, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> byte(alphabet.low, alphabet.high);
    std::uniform_int_distribution<int> length(1, 12);
    auto randomKey = [&]() {
        std::string k(static_cast<size_t>(length(rng)), ' ');
        for (char& c : k)
            c = static_cast<char>(byte(rng));
        return k;
    };
    std::map<std::string, std::string> dict;
    // Repeated keys do not grow the map, so this runs until 2000 distinct ones exist. Two letters
    // allow 2 + 4 + ... + 4096 = 8190 keys of 1 to 12 bytes; an alphabet allowing fewer than 2000
    // would loop forever.
    while (dict.size() < 2000)
        dict.emplace(randomKey(), std::to_string(dict.size()));
    // Reading the map backwards inserts longer keys before their own prefixes, such as "abc"
    // before "ab".
    std::vector<std::pair<std::string, std::string>> entries(dict.rbegin(), dict.rend());
    if (shuffled)
        std::shuffle(entries.begin(), entries.end(), rng);
    Block block(entries);
    OwnedReader r(block.bytes, kTitle);
    ASSERT_TRUE(r.get());
    ASSERT_TRUE(ptree_verify(r.get()));

    std::vector<std::string> inputs;
    for (const auto& e : entries) {
        // Three inputs come from each key: the key itself, the key with bytes after it, and half
        // of it with a random tail, which tends to leave the stored path midway and force a
        // fallback to a shorter key.
        inputs.push_back(e.first);
        inputs.push_back(e.first + randomKey());
        inputs.push_back(e.first.substr(0, e.first.size() / 2) + randomKey());
    }
    for (int i = 0; i < 5000; ++i)
        inputs.push_back(randomKey() + randomKey());
    // Every prefix of every input: a prefix that some key begins with is never
    // refused, and most that none begins with are.
    int refusable = 0;
    int refused = 0;
    for (const std::string& input : inputs) {
        for (size_t n = 1; n <= input.size(); ++n) {
            bool begins = SomeKeyBegins(dict, input.substr(0, n));
            bool may = ptree_may_have_prefix(r.get(), input.data(), static_cast<int>(n));
            // The rule is one-sided: a yes where no key begins is allowed, a no where one does is
            // not. A failure leaves this helper only, so the caller goes on to its next
            // dictionary.
            ASSERT_TRUE(may || !begins) << alphabet.name << " prefix " << input.substr(0, n);
            refusable += !begins;
            refused += !may;
        }
    }
    // Answering yes every time would pass the check above, so more than half of the refusable
    // prefixes must really be refused.
    EXPECT_GT(refused, refusable / 2) << alphabet.name;

    // The second pass meets shortcuts that every input of the first left behind.
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& input : inputs) {
            std::string expected = BruteForce(dict, input);
            int n = ptree_match(r.get(), input.data(), static_cast<int>(input.size()));
            ASSERT_EQ(n, static_cast<int>(expected.size())) << alphabet.name << " pass " << pass << " input " << input;
            if (n > 0) {
                ASSERT_EQ(ptree_matched_key(r.get()), expected);
                ASSERT_EQ(ptree_matched_value(r.get()), dict[expected]);
            }
        }
    }
}

TEST(Ptree, MatchesBruteForceLongestPrefix)
{
    const Alphabet alphabets[] = {{"bytes", 1, 255}, {"ab", 'a', 'b'}};
    unsigned seed = 1;
    for (const Alphabet& a : alphabets) {
        for (bool shuffled : {false, true}) {
            SCOPED_TRACE(std::string(a.name) + (shuffled ? " shuffled" : " descending"));
            CheckAgainstBruteForce(a, shuffled, seed++);
        }
    }
}

// Every truncation and many single-byte corruptions of a sound block: opening
// may fail, matching may miss, but nothing reads outside the block.
TEST(Ptree, DamagedBlocksNeverReadOutside)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 40; ++i)
        entries.emplace_back("k" + std::to_string(i * 7919 % 1000), "v" + std::to_string(i));
    Block block(entries);
    const char* probes[] = {"k1", "k100", "k999x", "k7919", "zzz", "k"};
    auto probe = [&](const std::vector<unsigned char>& bytes) {
        // No title is asked for, so damage inside the title does not stop the open and the lookups
        // still run.
        OwnedReader r(bytes, nullptr);
        if (!r.get())
            return;
        for (const char* p : probes) {
            int n = ptree_match(r.get(), p, -1);
            if (n > 0) {
                EXPECT_LE(n, static_cast<int>(std::strlen(p)));
                EXPECT_EQ(static_cast<int>(std::strlen(ptree_matched_key(r.get()))), n);
                // Whatever a match can find, the prefix question never refuses.
                EXPECT_TRUE(ptree_may_have_prefix(r.get(), p, n));
            }
            // The answer is ignored, as is that of ptree_verify below. On damaged bytes either one
            // is acceptable; the calls are made for the reads they do, which the address sanitizer
            // watches.
            ptree_may_have_prefix(r.get(), p, -1);
        }
        ptree_verify(r.get());
    };
    for (size_t cut = 1; cut < block.bytes.size(); ++cut)
        probe(std::vector<unsigned char>(block.bytes.begin(), block.bytes.begin() + cut));
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::vector<unsigned char> bytes = block.bytes;
        size_t at = rng() % bytes.size();
        bytes[at] = static_cast<unsigned char>(rng());
        probe(bytes);
    }
}

TEST(Ptree, DamagedRootFailsOpenAndBadLinkFailsVerify)
{
    Block block(Entries{{"a", "1"}, {"b", "2"}});
    std::vector<unsigned char> badRoot = block.bytes;
    // Bytes 2 to 5 hold the root offset, low byte first. With 0xF0 at the bottom and 0x7F at the
    // top it is at least 0x7F0000F0, far past the end of this small block.
    badRoot[2] = 0xF0;
    badRoot[5] = 0x7F;
    EXPECT_FALSE(OwnedReader(badRoot, nullptr).get());

    // The root's child link points past the end.
    uint32_t root = block.bytes[2] | block.bytes[3] << 8;
    std::vector<unsigned char> badLink = block.bytes;
    badLink[root + 2] = 0xFF;
    badLink[root + 3] = 0xFF;
    badLink[root + 6] = 0xFF;
    badLink[root + 7] = 0xFF;
    OwnedReader r(badLink, nullptr);
    // Opening does not reject a bad link below the root. ptree_verify is what reports it, and a
    // lookup must miss instead of following the link out of the block.
    ASSERT_TRUE(r.get());
    EXPECT_FALSE(ptree_verify(r.get()));
    EXPECT_EQ(ptree_match(r.get(), "a", -1), 0);
}

TEST(Ptree, WriterBoundsDescentThroughDamagedFile)
{
    std::string path = TempPath("damaged.dic");
    Block block(Entries{{"a", "1"}, {"b", "2"}});
    std::vector<unsigned char> bytes = block.bytes;
    uint32_t root = bytes[2] | bytes[3] << 8;
    // Eight bytes of the root are spoiled while the header stays intact, so the writer takes the
    // file for an existing dictionary and the damage only shows when an insertion has to descend
    // through the root.
    for (int i = 2; i < 10; ++i)
        bytes[root + static_cast<uint32_t>(i)] = 0xEE;
    WriteFile(path, bytes);
    PtreeWriter* w = ptree_writer_open(path.c_str(), kTitle);
    ASSERT_TRUE(w);
    EXPECT_EQ(ptree_insert(w, "c", "3"), 0);
    ptree_writer_close(w);

    // A file whose header is cut short is replaced by a fresh dictionary.
    WriteFile(path, std::vector<unsigned char>(block.bytes.begin(), block.bytes.begin() + 15));
    // Fifteen bytes are fewer than the 19 of the fixed header, so there is no dictionary to keep.
    // Unlike the spoiled root above, this leads to a new start, and the insertion works.
    w = ptree_writer_open(path.c_str(), kTitle);
    EXPECT_EQ(ptree_insert(w, "c", "3"), 1);
    ASSERT_TRUE(ptree_writer_close(w));
    PtreeReader* r = ptree_open_file(path.c_str(), kTitle);
    EXPECT_EQ(Matched(r, "cc"), "c=3");
    ptree_close(r);
    unlink(path.c_str());
}

}  // namespace
