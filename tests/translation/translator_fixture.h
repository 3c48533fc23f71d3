// The translator as the engines' tests use it: the punctuation list, the five
// staged liblouis tables and the fixture dictionaries, with helpers that read
// a detached chain.
#ifndef KALTO_TESTS_TRANSLATION_TRANSLATOR_FIXTURE_H
#define KALTO_TESTS_TRANSLATION_TRANSLATOR_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/kalto_node.h"
#include "fixture_dictionaries.h"

std::string Str(const ByteString& s);

// One phrase of a chain, as the tests compare it.
struct PhraseView {
    std::string braille;
    std::string text;
    TranslationMode mode;
    bool operator==(const PhraseView& o) const { return braille == o.braille && text == o.text && mode == o.mode; }
};
void PrintTo(const PhraseView& p, std::ostream* os);

// The phrases of a chain in order (every node must be a phrase).
std::vector<PhraseView> Phrases(const DocNode* first);
// A detached chain of new phrase nodes holding the phrases in order; the first
// node.
DocNode* MakeChain(const std::vector<PhraseView>& phrases);
std::string JoinedBraille(const DocNode* first);
std::string JoinedText(const DocNode* first);
// Checks the chain is detached: no prev before the first node, no next after
// the last, and every link valid.
void ExpectDetached(const DocNode* first);

// One phrase with positions on each side and what they must map to on the
// other.
struct PositionCase {
    const char* braille;
    const char* text;
    TranslationMode mode;
    std::vector<std::pair<int, int>> brailleToText;
    std::vector<std::pair<int, int>> textToBraille;
};
typedef int (*PositionMap)(const Phrase& phrase, int pos);
// Checks every pair of the case through the two maps.
void ExpectPositions(const PositionCase& c, PositionMap brailleToText, PositionMap textToBraille);

// Frees a detached chain when it goes.
struct ChainDeleter {
    void operator()(DocNode* node) const;
};
typedef std::unique_ptr<DocNode, ChainDeleter> Chain;

// An anchor for the engines that append behind a node; the chain behind it
// is freed with it.
class Anchor {
public:
    Anchor();
    ~Anchor();
    DocNode* Node() const { return node_; }
    DocNode* First() const { return node_->Next(); }

private:
    DocNode* node_;
};

// A new folder holding copies of the five staged tables, under a temporary
// folder that goes with it; tables can be removed or spoiled.
class TableFolder {
public:
    explicit TableFolder(const char* name = "dict");
    ~TableFolder();
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;
    // The folder of the tables, ending in a separator.
    const std::string& Path() const { return path_; }
    // The temporary folder around it, ending in a separator.
    std::string Base() const { return base_ + "/"; }
    void Remove(const char* file);
    void Write(const char* file, const char* content);

private:
    std::string base_;
    std::string path_;
};

// Starts what the translator needs (the punctuation list, the staged
// liblouis tables, the fixture dictionaries, kept in dictionaries); false,
// with a test failure, when a part does not start. Stop undoes it.
bool StartFixtureTranslator(std::unique_ptr<InstalledDictionaries>& dictionaries);
void StopFixtureTranslator(std::unique_ptr<InstalledDictionaries>& dictionaries);

class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the fixture dictionaries by others for one test.
    void UseDictionaries(const DictionaryEntries& defaultText, const DictionaryEntries& defaultBraille,
                         const DictionaryEntries& userText = DictionaryEntries(),
                         const DictionaryEntries& userBraille = DictionaryEntries());

    std::unique_ptr<InstalledDictionaries> dictionaries;
};

#endif
