/*
 * Opens and closes the four dictionaries that translation shares through global readers: two
 * defaults from memory blocks built into the program and two user ones from files.
 * LoadDictionaries passes the built-in blocks and the per-user folder to OpenDictionaries, which
 * closes the old readers, recompiles the user files if the word list is newer, and then opens
 * everything. When the first folder cannot hold current user files, the fallback folder is tried.
 * Only the defaults decide whether opening succeeded.
 */
#include "translation/kalto_dictionary.h"

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>

#include <wx/app.h>
#include <wx/stdpaths.h>

#include "foundation/kalto_text.h"
#include "translation/kalto_user_dictionary.h"

// The blocks the build generates and embeds (kalto_default_dictionaries.S).
extern "C" {
extern const unsigned char kalto_default_braille_block[];
extern const unsigned char kalto_default_text_block[];
extern const uint64_t kalto_default_braille_block_size;
extern const uint64_t kalto_default_text_block_size;
extern const uint64_t kalto_default_braille_filter[];
extern const uint64_t kalto_default_text_filter[];
// The filter sizes count bytes, while DictionaryBlock wants 64-bit words, hence the division in
// the functions below: 4096 bytes are 512 words.
extern const uint64_t kalto_default_braille_filter_size;
extern const uint64_t kalto_default_text_filter_size;
}

namespace {

// Joins by plain concatenation, so the directory must already end in a separator. An empty one
// leaves the bare name, relative to the current folder.
ByteString FilePath(const ByteString& directory, const char* name)
{
    ByteString path(directory);
    path.InsertCString(path.Length(), name);
    return Utf8ToFileName(path);
}

bool IsNotLater(const struct timespec& a, const struct timespec& b)
{
    // Nanoseconds matter only within the same second. Equal times count as not later, so files
    // stamped together with the list are current.
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec <= b.tv_nsec);
}

// Makes the user dictionaries in directory current with the word list;
// false when they are not current and cannot be compiled there.
bool PrepareUserDictionaries(const ByteString& listPath, const ByteString& directory)
{
    ByteString braillePath = FilePath(directory, UserBrailleFileName);
    ByteString textPath = FilePath(directory, UserTextFileName);
    if (IsUserDictionaryCurrent(listPath.Data(), braillePath.Data(), textPath.Data()))
        return true;
    ByteString folder = Utf8ToFileName(directory);
    // Creates just the last folder of the path, so its parent must exist. A folder that is already
    // there is no failure.
    if (mkdir(folder.Data(), 0755) != 0 && errno != EEXIST)
        return false;
    return CompileUserDictionaries(listPath.Data(), braillePath.Data(), textPath.Data());
}

// The per-user data folder, ending in a separator; empty before the
// application object exists (the toolkit cannot name the folder then).
ByteString UserDataDirectory()
{
    if (!wxAppConsole::GetInstance())
        return ByteString();
    ByteString directory(wxStandardPaths::Get().GetUserDataDir().utf8_str());
    // FilePath needs the separator. An empty result stays empty, because OpenDictionaries takes
    // that as having no fallback.
    if (directory.Length() > 0)
        directory.AppendChar('/');
    return directory;
}

// Takes the pointer by reference so that the shared global itself becomes null and does not keep
// pointing at a closed reader.
void CloseReader(PtreeReader*& reader)
{
    ptree_close(reader);
    reader = nullptr;
}

PtreeReader* OpenBlock(const DictionaryBlock& block, const char* title)
{
    PtreeReader* reader = ptree_open_memory(block.data, block.size, title);
    // The filter is optional: a block without one is opened all the same.
    if (block.filter)
        ptree_use_filter_words(reader, block.filter, block.filterWords);
    return reader;
}

}  // namespace

DictionaryBlock DefaultBrailleBlock()
{
    return DictionaryBlock{kalto_default_braille_block, static_cast<size_t>(kalto_default_braille_block_size),
                           kalto_default_braille_filter,
                           static_cast<size_t>(kalto_default_braille_filter_size / sizeof(uint64_t))};
}

DictionaryBlock DefaultTextBlock()
{
    return DictionaryBlock{kalto_default_text_block, static_cast<size_t>(kalto_default_text_block_size),
                           kalto_default_text_filter,
                           static_cast<size_t>(kalto_default_text_filter_size / sizeof(uint64_t))};
}

bool IsUserDictionaryCurrent(const char* listPath, const char* braillePath, const char* textPath)
{
    struct stat list, braille, text;
    // Without a word list there is nothing to compile from, so whatever user files exist are left
    // as they are.
    if (!listPath || stat(listPath, &list) != 0)
        return true;
    if (!braillePath || !textPath || stat(braillePath, &braille) != 0 || stat(textPath, &text) != 0)
        return false;
    // Both files must be at least as new as the list. With the list at 200, braille at 210 and
    // text at 190 the answer is false, and both are compiled again.
    return IsNotLater(list.st_mtim, braille.st_mtim) && IsNotLater(list.st_mtim, text.st_mtim);
}

bool OpenDictionaries(const DictionaryBlock& braille, const DictionaryBlock& text,
                      const ByteString& dictionaryDirectory, const ByteString& executableDirectory,
                      const ByteString& fallbackDirectory)
{
    // Closed before the preparation below, which may rewrite the very files the user readers were
    // opened from. Values matched earlier are invalid from here on.
    CloseDictionaries();
    ByteString listPath = FilePath(executableDirectory, UserWordListName);
    ByteString userDirectory = dictionaryDirectory;
    // The fallback is used only if it can be made current. If both folders fail, the first one
    // stays chosen, and older user files there may still open.
    if (!PrepareUserDictionaries(listPath, dictionaryDirectory) && fallbackDirectory.Length() > 0 &&
        PrepareUserDictionaries(listPath, fallbackDirectory))
        userDirectory = fallbackDirectory;

    DefaultBrailleDictionary = OpenBlock(braille, DefaultBrailleTitle);
    DefaultTextDictionary = OpenBlock(text, DefaultTextTitle);
    UserBrailleDictionary = ptree_open_file(FilePath(userDirectory, UserBrailleFileName).Data(), UserBrailleTitle);
    UserTextDictionary = ptree_open_file(FilePath(userDirectory, UserTextFileName).Data(), UserTextTitle);
    // The user dictionaries are left out of the result: translation can work with the defaults
    // alone.
    return DefaultBrailleDictionary && DefaultTextDictionary;
}

bool LoadDictionaries(const ByteString& dictionaryDirectory, const ByteString& executableDirectory)
{
    // Before the application object exists the last argument is empty, so only dictionaryDirectory
    // is tried.
    return OpenDictionaries(DefaultBrailleBlock(), DefaultTextBlock(), dictionaryDirectory, executableDirectory,
                            UserDataDirectory());
}

void CloseDictionaries()
{
    CloseReader(DefaultBrailleDictionary);
    CloseReader(DefaultTextDictionary);
    CloseReader(UserBrailleDictionary);
    CloseReader(UserTextDictionary);
}
