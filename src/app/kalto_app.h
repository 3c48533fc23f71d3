// KaltoApp: the application object. OnInit prepares what the rest of the
// program takes for granted (configuration, folders, language and
// catalogue, display name, icons, the edition's modes and clipboard names,
// the translator, the command line) and shows the main window; OnExit
// undoes it. The edition answers its constants through the pure virtual
// operations, and its application object (cbe_app.h) is the one the
// program's entry creates.
#ifndef KALTO_APP_KALTO_APP_H
#define KALTO_APP_KALTO_APP_H

#include <wx/app.h>

#include <memory>

#include "app/kalto_startup.h"
#include "foundation/kalto_translation_mode.h"

class KaltoApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    virtual wxString GetProgramName() const = 0;
    // Translated at each call.
    virtual wxString GetDisplayName() const = 0;
    virtual TranslationMode GetDefaultDocumentMode() const = 0;
    virtual TranslationMode GetDefaultPhraseMode() const = 0;
    virtual wxString GetCatalogName() const = 0;
    virtual wxString GetBrailleFormatName() const = 0;
    virtual wxString GetTextFormatName() const = 0;

private:
    // Steps of OnInit.
    void SetUpLanguage();
    void SetUpGlobals();
    // Releases what OnInit set up, in the reverse order.
    void ReleaseGlobals();
    // The same when start-up ends without a window, the store included.
    void AbandonStartup();

    std::unique_ptr<InterfaceCatalogue> catalogue_;
};

#endif
