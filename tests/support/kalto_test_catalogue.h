// The staged Traditional Chinese catalogue, for tests that check what the
// interface says in Chinese. Header only: it needs the toolkit's base
// running, no display. KALTO_STAGE_DIR is defined for every test program.
#ifndef KALTO_TESTS_SUPPORT_KALTO_TEST_CATALOGUE_H
#define KALTO_TESTS_SUPPORT_KALTO_TEST_CATALOGUE_H

#include <wx/translation.h>

namespace kalto_test {

// The program's catalogue in Traditional Chinese as the interface language
// while the object lives; afterwards every text is untranslated again.
class StagedChineseCatalogue {
public:
    StagedChineseCatalogue()
    {
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(KALTO_STAGE_DIR "/locale");
        wxTranslations* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->SetLanguage("zh_TW");
        loaded_ = translations->AddCatalog("kalto");
    }
    ~StagedChineseCatalogue() { wxTranslations::Set(nullptr); }
    StagedChineseCatalogue(const StagedChineseCatalogue&) = delete;
    StagedChineseCatalogue& operator=(const StagedChineseCatalogue&) = delete;

    // False when the compiled catalogue is missing from the staged tree.
    bool Loaded() const { return loaded_; }

private:
    bool loaded_;
};

}  // namespace kalto_test

#endif
