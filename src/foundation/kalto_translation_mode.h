// TranslationMode: how a phrase is translated, and the mode a document gives
// new text. Each mode is one byte, the byte document files and the clipboard
// hold for it (ModeByte, ModeOfByte). The program offers six modes
// (kOfferedModes); three more are accepted when read from a document or the
// clipboard: their text is translated as Cantonese and their braille yields
// no phrases. A byte the program does not know is kept as read, so a file
// opened and saved keeps it; a pasted phrase of such a mode takes the default
// phrase mode instead (IsKnownMode).
#ifndef KALTO_FOUNDATION_KALTO_TRANSLATION_MODE_H
#define KALTO_FOUNDATION_KALTO_TRANSLATION_MODE_H

// Each mode's value is its byte; a mode read from a file or the clipboard
// may hold any other byte as well.
enum class TranslationMode : char {
    Unset = '\0',           // no mode: a cell of no phrase, no answer yet
    UsGrade1 = '1',         // Grade 1 U.S. English
    UsGrade2 = '2',         // Grade 2 U.S. English
    UebGrade1 = 'U',        // Grade 1 UEB
    UebGrade2 = 'V',        // Grade 2 UEB
    ComputerBraille = 'X',  // Computer Braille
    Cantonese = 'C',        // Cantonese, with Grade 2 U.S. English inside
    // Accepted only when read from a document or the clipboard.
    CantoneseDataM = 'M',
    CantoneseDataLowerM = 'm',
    CantoneseDataP = 'P',
};

// The byte a file or the clipboard holds for the mode.
constexpr char ModeByte(TranslationMode mode)
{
    return static_cast<char>(mode);
}

// The mode a file or the clipboard names by its byte, whatever the byte.
constexpr TranslationMode ModeOfByte(char byte)
{
    return static_cast<TranslationMode>(byte);
}

// The modes whose text the Cantonese engine translates with Grade 2 English
// inside, and which two of them, when they differ, always stand apart.
constexpr bool IsCantoneseGroup(TranslationMode mode)
{
    return mode == TranslationMode::CantoneseDataM || mode == TranslationMode::CantoneseDataLowerM ||
           mode == TranslationMode::Cantonese || mode == TranslationMode::CantoneseDataP;
}

// The modes offered, in the order menus and dialogs list them.
inline constexpr TranslationMode kOfferedModes[] = {
    TranslationMode::UsGrade1,  TranslationMode::UsGrade2,        TranslationMode::UebGrade1,
    TranslationMode::UebGrade2, TranslationMode::ComputerBraille, TranslationMode::Cantonese,
};
inline constexpr int kOfferedModeCount = static_cast<int>(sizeof kOfferedModes / sizeof kOfferedModes[0]);

// Every mode the program knows: the offered ones, then those that arrive only
// as data.
inline constexpr TranslationMode kKnownModes[] = {
    TranslationMode::UsGrade1,        TranslationMode::UsGrade2,
    TranslationMode::UebGrade1,       TranslationMode::UebGrade2,
    TranslationMode::ComputerBraille, TranslationMode::Cantonese,
    TranslationMode::CantoneseDataM,  TranslationMode::CantoneseDataLowerM,
    TranslationMode::CantoneseDataP,
};

// Whether the mode is one of kKnownModes; pasted phrases of any other mode
// take the default phrase mode.
constexpr bool IsKnownMode(TranslationMode mode)
{
    for (TranslationMode known : kKnownModes) {
        if (mode == known)
            return true;
    }
    return false;
}

#endif
