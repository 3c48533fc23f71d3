/*
 * Gives the four shared reader handles their storage, null before any dynamic initialiser runs.
 */
#include "translation/kalto_dictionary.h"

PtreeReader* DefaultBrailleDictionary = nullptr;
PtreeReader* DefaultTextDictionary = nullptr;
PtreeReader* UserBrailleDictionary = nullptr;
PtreeReader* UserTextDictionary = nullptr;
