// Small Cantonese dictionaries built in memory for the translator's tests and
// fuzz targets, installed in the four process-wide handles.
#ifndef KALTO_TESTS_TRANSLATION_FIXTURE_DICTIONARIES_H
#define KALTO_TESTS_TRANSLATION_FIXTURE_DICTIONARIES_H

#include <string>
#include <utility>
#include <vector>

#include "translation/kalto_ptree.h"

typedef std::vector<std::pair<std::string, std::string>> DictionaryEntries;

// One dictionary block built by the writer and read in place.
class MemoryDictionary {
public:
    explicit MemoryDictionary(const DictionaryEntries& entries);
    ~MemoryDictionary();
    MemoryDictionary(const MemoryDictionary&) = delete;
    MemoryDictionary& operator=(const MemoryDictionary&) = delete;

    PtreeReader* Reader() const { return reader_; }

private:
    PtreeWriter* writer_;
    PtreeReader* reader_;
};

// A few dozen words with their readings in both directions.
const DictionaryEntries& FixtureTextEntries();
const DictionaryEntries& FixtureBrailleEntries();

// Points the four handles at dictionaries built from the given entries (an
// empty list leaves that handle null) and puts them back to null when it goes.
class InstalledDictionaries {
public:
    InstalledDictionaries(const DictionaryEntries& defaultText, const DictionaryEntries& defaultBraille,
                          const DictionaryEntries& userText = DictionaryEntries(),
                          const DictionaryEntries& userBraille = DictionaryEntries());
    ~InstalledDictionaries();
    InstalledDictionaries(const InstalledDictionaries&) = delete;
    InstalledDictionaries& operator=(const InstalledDictionaries&) = delete;

private:
    std::vector<MemoryDictionary*> owned_;
};

// The staged folder of the five liblouis tables, ending in a separator.
std::string StagedDictionaryFolder();
// The staged program's folder (the tables' "dict" lies in it), ending in a
// separator.
std::string StagedProgramFolder();

#endif
