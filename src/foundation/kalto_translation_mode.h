// TranslationMode: how a phrase is translated, one character per phrase,
// kept as that same byte in document files and on the clipboard:
//   '1' Grade 1 U.S. English    'U' Grade 1 UEB    'X' Computer Braille
//   '2' Grade 2 U.S. English    'V' Grade 2 UEB    'C' Cantonese
// Menus and dialogs list them in the order "12UVXC" (TranslationModes,
// translation/kalto_translator.h). 'M', 'm' and 'P' are accepted when read
// from a document or the clipboard: their text is translated as 'C' and
// their braille yields no phrases.
#ifndef KALTO_FOUNDATION_KALTO_TRANSLATION_MODE_H
#define KALTO_FOUNDATION_KALTO_TRANSLATION_MODE_H

using TranslationMode = char;

#endif
