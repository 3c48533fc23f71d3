#include "framework_document/cbe_file.h"

#include "translation/kalto_translator.h"
#include "translation/kalto_word_space.h"

CbeFile::CbeFile(const ByteString& executableDirectory) : KaltoFile(executableDirectory) {}

CbeFile::~CbeFile() = default;

void CbeFile::FormatNumber(ByteString& number)
{
    // Only an English translation will do: when liblouis cannot translate,
    // the translator marks each digit "???", and a decimal page number reads
    // better than that.
    DocNode* chain = TextToPhrases(number.Data(), number.Length(), TranslationMode::UsGrade2);
    const Phrase* first = chain ? chain->AsPhrase() : nullptr;
    if (first && first->mode == TranslationMode::UsGrade2 && first->braille.Length() > 0)
        number = first->braille;
    if (chain)
        FreeNodeList(chain);
}

bool CbeFile::FitPhrase(DocNode* node, int& pos, int& room, int& trailing, bool force)
{
    if (force)
        return KltFile::FitPhrase(node, pos, room, trailing, true);
    return WrapCantonesePhrase(*this, node, pos, room, trailing);
}

KaltoFile* NewDocument(const ByteString& executableDirectory)
{
    return new CbeFile(executableDirectory);
}
