// CbeFile: the Cantonese edition's document, which writes page numbers in
// braille and fits Cantonese phrases into lines by the edition's own rule.
// The framework only ever sees it as a KaltoFile made by NewDocument.
#ifndef KALTO_FRAMEWORK_DOCUMENT_CBE_FILE_H
#define KALTO_FRAMEWORK_DOCUMENT_CBE_FILE_H

#include "framework_document/kalto_file.h"

class CbeFile : public KaltoFile {
public:
    explicit CbeFile(const ByteString& executableDirectory);
    ~CbeFile() override;

    // The decimal page number becomes its Grade 2 braille; it stays decimal
    // when the translator gives nothing.
    void FormatNumber(ByteString& number) override;
    // Cantonese phrases break only between syllables and marks; with force
    // the base rule cuts anywhere.
    bool FitPhrase(DocNode* node, int& pos, int& room, int& trailing, bool force) override;
};

#endif
