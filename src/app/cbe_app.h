// CbeApp: the Cantonese edition's application object, which answers the
// edition's constants. The program's entry (cbe_app.cpp) creates it.
#ifndef KALTO_APP_CBE_APP_H
#define KALTO_APP_CBE_APP_H

#include "app/kalto_app.h"

class CbeApp : public KaltoApp {
public:
    wxString GetProgramName() const override;
    wxString GetDisplayName() const override;
    TranslationMode GetDefaultDocumentMode() const override { return TranslationMode::Cantonese; }
    TranslationMode GetDefaultPhraseMode() const override { return TranslationMode::Cantonese; }
    wxString GetCatalogName() const override;
    wxString GetBrailleFormatName() const override;
    wxString GetTextFormatName() const override;
};

#endif
