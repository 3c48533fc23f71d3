/*
 * Turns lists of key and value strings into in-memory dictionaries and lends them to the
 * translator through four process-wide handles. Each list goes through a writer into one block, a
 * reader is opened on that block, and a handle points at the reader. The writer must therefore
 * outlive the reader, and the reader must outlive the use of the handle.
 */
#include "fixture_dictionaries.h"

#include "translation/kalto_dictionary.h"

MemoryDictionary::MemoryDictionary(const DictionaryEntries& entries) : writer_(ptree_writer_open_memory(nullptr))
{
    for (const auto& entry : entries)
        ptree_insert(writer_, entry.first.c_str(), entry.second.c_str());
    uint32_t size = 0;
    // The block is fetched only once the last entry is in; the reader then depends on it, so
    // writer_ stays open as a member.
    const unsigned char* block = ptree_writer_data(writer_, &size);
    reader_ = ptree_open_memory(block, size, nullptr);
}

MemoryDictionary::~MemoryDictionary()
{
    // The reader goes first, because it still refers to the block that came from writer_.
    ptree_close(reader_);
    ptree_writer_close(writer_);
}

// Readings are written with the cells of the syllable codec: initial, final
// and tone (tones 1 and 7 have no cell), with a blank after a syllable that a
// word space follows.
const DictionaryEntries& FixtureTextEntries()
{
    // Alternative readings of one key are separated by a tab: 中 has the two readings c8 and c8@.
    static const DictionaryEntries entries = {
        {"中", "c8\tc8@"}, {"心", "s_"},        {"中心", "c8s_"},   {"文", "m$'"},    {"中文", "c8m$'"},
        {"我", "go,"},     {"們", "m!'"},       {"我們", "go,m!'"}, {"是", "si1"},    {"好", "hva"},
        {"人", "j$'"},     {"好人", "hva j$'"}, {"學", "h]'"},      {"生", "sg"},     {"學生", "h]'sg"},
        {"的", "tr "},     {"今", "k_"},        {"天", ")4"},       {"今天", "k_)4"}, {"香", "h3"},
        {"港", "k;a"},     {"香港", "h3k;a"},   {"大", "t+1"},      {"家", "kb"},     {"大家", "t+1kb"},
        {"一", "j9"},      {"二", "i1"},        {"三", "s>"},       {"多", "to"},     {"在", "c<1"},
        {"說", "s(\""},    {"年", "n4'"},
    };
    return entries;
}

// Tabs separate the candidates here too, and a bar may add a word that contains the candidate: c8
// offers 中 with 中國 and 宗 with 宗族.
const DictionaryEntries& FixtureBrailleEntries()
{
    // clang-format off
    static const DictionaryEntries entries = {
        {"c8", "中|中國\t宗|宗族"}, {"c8@", "眾|眾多"},     {"s_", "心|中心"},   {"c8s_", "中心"},
        {"m$'", "文|中文"},         {"c8m$'", "中文"},      {"go,", "我"},       {"m!'", "們|我們\t門|大門"},
        {"go,m!'", "我們"},         {"si1", "是|但是"},     {"hva", "好"},       {"j$'", "人"},
        {"hva j$'", "好人"},        {"h]'", "學"},          {"sg", "生"},        {"h]'sg", "學生"},
        {"tr ", "的"},              {"k_", "今"},           {")4", "天"},        {"k_)4", "今天"},
        {"h3", "香"},               {"k;a", "港"},          {"h3k;a", "香港"},   {"t+1", "大"},
        {"kb", "家"},               {"t+1kb", "大家"},      {"j9", "一"},        {"i1", "二"},
        {"s>", "三"},               {"to", "多|多少"},      {"c<1", "在"},       {"s(\"", "說"},
        {"n4'", "年"},
    };
    // clang-format on
    return entries;
}

InstalledDictionaries::InstalledDictionaries(const DictionaryEntries& defaultText,
                                             const DictionaryEntries& defaultBraille, const DictionaryEntries& userText,
                                             const DictionaryEntries& userBraille)
{
    auto install = [this](const DictionaryEntries& entries) -> PtreeReader* {
        if (entries.empty())
            return nullptr;
        // owned_ keeps the object for the destructor to delete; the handle only borrows its
        // reader.
        owned_.push_back(new MemoryDictionary(entries));
        return owned_.back()->Reader();
    };
    DefaultTextDictionary = install(defaultText);
    DefaultBrailleDictionary = install(defaultBraille);
    UserTextDictionary = install(userText);
    UserBrailleDictionary = install(userBraille);
}

InstalledDictionaries::~InstalledDictionaries()
{
    // Handles are cleared before their readers are closed, so none dangles. They become null
    // whatever they held earlier, so the lifetimes of two instances must not overlap.
    DefaultTextDictionary = nullptr;
    DefaultBrailleDictionary = nullptr;
    UserTextDictionary = nullptr;
    UserBrailleDictionary = nullptr;
    for (MemoryDictionary* d : owned_)
        delete d;
}

std::string StagedDictionaryFolder()
{
    return StagedProgramFolder() + "dict/";
}

std::string StagedProgramFolder()
{
    return std::string(KALTO_STAGE_DIR) + "/";
}
