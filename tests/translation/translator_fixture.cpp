/*
 * Starts and stops the translator for the tests and builds, reads and checks chains of phrases.
 * The punctuation list comes first, then the English tables, then the dictionaries, and stopping
 * goes the opposite way. The dictionaries are held by the test's own pointer, while the list and
 * the tables are shared by the whole process. Helpers that read a chain copy its strings and leave
 * the nodes with their owner, a Chain or an Anchor.
 */
#include "translator_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "foundation/kalto_string.h"
#include "translation/kalto_english.h"
#include "translation/kalto_phrase_chain.h"
#include "translation/kalto_punctuation.h"

// Goes by the stored length, so a zero byte inside the string is kept.
std::string Str(const ByteString& s)
{
    return std::string(s.Data(), static_cast<size_t>(s.Length()));
}

// GoogleTest finds this overload by the argument's type and uses it to print a PhraseView in
// failure messages.
void PrintTo(const PhraseView& p, std::ostream* os)
{
    *os << "{\"" << p.braille << "\", \"" << p.text << "\", '" << ModeByte(p.mode) << "'}";
}

std::vector<PhraseView> Phrases(const DocNode* first)
{
    std::vector<PhraseView> out;
    for (const DocNode* node = first; node; node = node->Next()) {
        const Phrase* phrase = node->AsPhrase();
        // A node of another kind fails the test but is then skipped, so the walk reaches the end
        // of the chain.
        EXPECT_TRUE(phrase);
        if (phrase)
            out.push_back({Str(phrase->braille), Str(phrase->text), phrase->mode});
    }
    return out;
}

DocNode* MakeChain(const std::vector<PhraseView>& phrases)
{
    DocNode* first = nullptr;
    DocNode* last = nullptr;
    for (const PhraseView& p : phrases) {
        ByteString braille(p.braille.data(), static_cast<int>(p.braille.size()));
        ByteString text(p.text.data(), static_cast<int>(p.text.size()));
        // The first round sets first and each round returns the new tail. An empty list leaves
        // first null, which is then the result.
        last = AppendToChain(first, last, NewPhraseNode(braille, text, p.mode));
    }
    return first;
}

std::string JoinedBraille(const DocNode* first)
{
    std::string s;
    for (const PhraseView& p : Phrases(first))
        s += p.braille;
    return s;
}

std::string JoinedText(const DocNode* first)
{
    std::string s;
    for (const PhraseView& p : Phrases(first))
        s += p.text;
    return s;
}

void ExpectDetached(const DocNode* first)
{
    // Ends the check on a null chain before anything below reads through it.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->prev, nullptr);
    const DocNode* node = first;
    while (node->next) {
        ASSERT_EQ(node->next->prev, node) << "a link inside the chain does not point back";
        node = node->next;
    }
}

void ExpectPositions(const PositionCase& c, PositionMap brailleToText, PositionMap textToBraille)
{
    // The phrase is filled by hand, so its braille need not be what the translator would give for
    // its text.
    Phrase phrase;
    phrase.braille = c.braille;
    phrase.text = c.text;
    phrase.mode = c.mode;
    for (const std::pair<int, int>& p : c.brailleToText)
        EXPECT_EQ(brailleToText(phrase, p.first), p.second) << c.braille << " from cell " << p.first;
    for (const std::pair<int, int>& p : c.textToBraille)
        EXPECT_EQ(textToBraille(phrase, p.first), p.second) << c.text << " from character " << p.first;
}

void ChainDeleter::operator()(DocNode* node) const
{
    FreeNodeList(node);
}

Anchor::Anchor() : node_(DocNode::InitMarker(false)) {}

Anchor::~Anchor()
{
    // Frees the marker and everything linked behind it, so a chain put behind an anchor must have
    // no other owner.
    FreeNodeList(node_);
}

bool StartFixtureTranslator(std::unique_ptr<InstalledDictionaries>& dictionaries)
{
    // A step that fails returns at once and leaves the earlier ones started. GoogleTest still
    // calls TearDown after a fatal failure in SetUp, and that undoes them.
    if (!BuildPunctuationList()) {
        ADD_FAILURE() << "the punctuation list does not build";
        return false;
    }
    if (!InitEnglishTables(ByteString(StagedDictionaryFolder().c_str()))) {
        ADD_FAILURE() << "the liblouis tables are not staged in " << StagedDictionaryFolder();
        return false;
    }
    dictionaries.reset(new InstalledDictionaries(FixtureTextEntries(), FixtureBrailleEntries()));
    return true;
}

void StopFixtureTranslator(std::unique_ptr<InstalledDictionaries>& dictionaries)
{
    dictionaries.reset();
    CloseEnglishTables();
    FreePunctuationList();
}

void TranslatorTest::SetUp()
{
    ASSERT_TRUE(StartFixtureTranslator(dictionaries));
}

void TranslatorTest::TearDown()
{
    StopFixtureTranslator(dictionaries);
}

void TranslatorTest::UseDictionaries(const DictionaryEntries& defaultText, const DictionaryEntries& defaultBraille,
                                     const DictionaryEntries& userText, const DictionaryEntries& userBraille)
{
    // The old set must be destroyed before the new one is built; a single reset with new would
    // construct the new set first and destroy the old one after it.
    dictionaries.reset();
    dictionaries.reset(new InstalledDictionaries(defaultText, defaultBraille, userText, userBraille));
}

TableFolder::TableFolder(const char* name)
{
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/kalto-tables-XXXXXX";
    const char* made = mkdtemp(pattern);
    base_ = made ? made : "/tmp";
    path_ = base_ + "/" + name + "/";
    mkdir(path_.c_str(), 0755);
    for (const EnglishTable& table : EnglishTables) {
        std::ifstream in(StagedDictionaryFolder() + table.file, std::ios::binary);
        std::ofstream out(path_ + table.file, std::ios::binary);
        out << in.rdbuf();
    }
}

TableFolder::~TableFolder()
{
    std::system(("rm -rf '" + base_ + "'").c_str());
}

void TableFolder::Remove(const char* file)
{
    std::remove((path_ + file).c_str());
}

void TableFolder::Write(const char* file, const char* content)
{
    // Opening the file this way empties it, so content replaces the copied table as a whole.
    std::ofstream(path_ + file) << content;
}
