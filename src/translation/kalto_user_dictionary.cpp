/*
 * Turns the user's word list into two dictionaries, one looked up by braille and one by word. Each
 * accepted pair goes into both maps, which stay sorted because a new key is inserted at its place.
 * The maps are then written out from the last key to the first, and the finished files take the
 * place of the old ones only after both are written.
 */
#include "translation/kalto_user_dictionary.h"

#include <cstring>
#include <unistd.h>

#include "foundation/kalto_charset.h"
#include "foundation/kalto_text.h"
#include "translation/kalto_dictionary.h"
#include "translation/kalto_input_filter.h"

namespace {

// The entry with key, put in its sorted place when it is new.
UserDictEntry* FindOrAddEntry(PtrArray<UserDictEntry>& map, const ByteString& key)
{
    // The key's place always lies in low..high. When the search ends without a match, low is the
    // index of the first greater key: with a, c, e and the new key d it ends at 2, and d goes in
    // before e.
    int low = 0, high = map.Count();
    while (low < high) {
        int middle = low + (high - low) / 2;
        int order = std::strcmp(map.At(middle)->key.Data(), key.Data());
        if (order == 0)
            return map.At(middle);
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    UserDictEntry* entry = new UserDictEntry;
    entry->key = key;
    map.Insert(entry, low);
    return entry;
}

void AddValue(UserDictEntry* entry, const ByteString& value)
{
    for (int i = 0; i < entry->values.Count(); ++i)
        if (std::strcmp(entry->values.At(i)->Data(), value.Data()) == 0)
            return;
    entry->values.Add(new ByteString(value));
}

// Lines that are not UTF-8 are Big-5 (HKSCS), line by line.
ByteString LineAsUtf8(const ByteString& line)
{
    // Validation works in place and an empty result counts as invalid, so it gets a copy and the
    // raw bytes remain for the Big-5 conversion.
    ByteString copy(line);
    ValidateUtf8(copy);
    if (copy.Length() > 0)
        return copy;
    ByteString converted(line);
    ConvertToUtf8(converted, "BIG5-HKSCS");
    return converted;
}

// The limit is in bytes, not characters, and a key of exactly that length still fits.
bool FitsAsKey(const ByteString& key)
{
    return key.Length() <= PTREE_MAX_KEY_LENGTH;
}

// The dictionary file under its temporary name, unique to this process.
ByteString TemporaryName(const char* path)
{
    ByteString name;
    // The suffix is added to the full path, so the file lies in the target's own folder and rename
    // can replace the target in one step.
    name.Format("%s.%ld.tmp", path, static_cast<long>(getpid()));
    return name;
}

// Writes a map to a fresh file; false when any step fails.
bool WriteDictionaryFile(const char* path, const char* title, const PtrArray<UserDictEntry>& map)
{
    unlink(path);
    PtreeWriter* writer = ptree_writer_open(path, title);
    if (!writer)
        return false;
    // Kept apart from the close so that the writer is closed even when an insertion fails.
    bool inserted = InsertUserDictEntries(writer, map);
    bool closed = ptree_writer_close(writer);
    return inserted && closed;
}

}  // namespace

void AddWordListLine(UserWordList& list, const ByteString& raw)
{
    ByteString line = LineAsUtf8(raw);
    if (line.Length() == 0 || line.At(0) == '\t')
        return;
    PtrArray<ByteString> columns;
    if (SplitString(columns, line.Data(), "\t") < 2)
        return;
    const ByteString& written = *columns.At(0);
    // Normalised before it becomes a key, so that different spellings of the same braille share
    // one entry. The result may be blank, hence the test after it.
    ByteString braille = NormaliseBraille(written.Data(), written.Length());
    if (braille.IsBlank() || !FitsAsKey(braille))
        return;
    PtrArray<ByteString> words;
    for (int c = 1; c < columns.Count(); ++c) {
        SplitString(words, columns.At(c)->Data(), " ");
        for (int w = 0; w < words.Count(); ++w) {
            const ByteString& word = *words.At(w);
            // A word is a key in textMap, so one that is too long is left out of both maps, while
            // the other words of the line still go in.
            if (word.Length() == 0 || !FitsAsKey(word))
                continue;
            // A line with braille b and the words X and Y gives b the values X and Y here, and
            // gives X and Y the value b each in textMap.
            AddValue(FindOrAddEntry(list.brailleMap, braille), word);
            AddValue(FindOrAddEntry(list.textMap, word), braille);
        }
    }
}

void ReadWordList(FILE* stream, UserWordList& list)
{
    ByteString line;
    while (line.ReadLine(stream))
        AddWordListLine(list, line);
}

bool InsertUserDictEntries(PtreeWriter* writer, const PtrArray<UserDictEntry>& map)
{
    ByteString value;
    // The maps ascend, so counting down gives the descending order. An empty map inserts nothing
    // and succeeds.
    for (int i = map.Count() - 1; i >= 0; --i) {
        const UserDictEntry* entry = map.At(i);
        JoinStrings(value, entry->values, "\t");
        if (!ptree_insert(writer, entry->key.Data(), value.Data()))
            return false;
    }
    return true;
}

bool CompileUserDictionaries(const char* listPath, const char* braillePath, const char* textPath)
{
    if (!listPath || !braillePath || !textPath)
        return false;
    UserWordList list;
    if (FILE* stream = std::fopen(listPath, "r")) {
        ReadWordList(stream, list);
        std::fclose(stream);
    }
    ByteString brailleTemporary = TemporaryName(braillePath);
    ByteString textTemporary = TemporaryName(textPath);
    bool ok = WriteDictionaryFile(brailleTemporary.Data(), UserBrailleTitle, list.brailleMap) &&
              WriteDictionaryFile(textTemporary.Data(), UserTextTitle, list.textMap) &&
              std::rename(brailleTemporary.Data(), braillePath) == 0 &&
              std::rename(textTemporary.Data(), textPath) == 0;
    if (!ok) {
        // A half-written pair would look current next time; leave nothing.
        unlink(brailleTemporary.Data());
        unlink(textTemporary.Data());
        // When the second rename fails, the first target is already the new file, so the targets
        // must go as well as the temporaries.
        unlink(braillePath);
        unlink(textPath);
    }
    return ok;
}
