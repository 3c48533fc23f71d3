#include "app/kalto_app.h"

#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/prntbase.h>
#include <wx/translation.h>

#include "app/kalto_app_globals.h"
#include "app/kalto_config.h"
#include "app/kalto_frame.h"
#include "app/kalto_icons.h"
#include "app/kalto_startup.h"
#include "dialogs/kalto_dialog.h"
#include "dialogs/kalto_print_dialog.h"
#include "document/kalto_print.h"
#include "editor/kalto_editor_names.h"
#include "foundation/kalto_globals.h"
#include "foundation/kalto_text.h"
#include "translation/kalto_translator.h"

namespace {

ByteString Utf8Of(const wxString& text)
{
    return ByteString(text.utf8_str().data());
}

// The panes' names of undoable steps come from the loaded catalogue.
ByteString TranslateFromCatalogue(const char* english)
{
    return Utf8Of(wxGetTranslation(wxString::FromUTF8(english)));
}

template <typename T>
void DeleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

}  // namespace

bool KaltoApp::OnInit()
{
    EnableDebugTrace();
    SetVendorName(kConfigVendorName);
    SetAppName(GetProgramName());
    AppConfig = NewUserConfig().release();
    wxConfigBase::Set(AppConfig);
    SetExecutableDirectory(Utf8Of(ExecutableFolder(argc > 0 ? argv[0] : wxString())));
    SetUpLanguage();
    SetUpGlobals();

    if (!InitTranslator(DictionaryDirectory, ExecutableDirectory)) {
        KaltoMessageBox(_("Unable to open translation dictionary."), wxOK | wxICON_ERROR);
        AbandonStartup();
        return false;
    }
    CommandLineRequest request = ParseCommandLine(argv.GetArguments());
    if (request.exit) {
        AbandonStartup();
        return false;
    }
    // A stored size larger than the screen would put the window's edges out
    // of reach.
    wxSize size = ReadWindowSize(*AppConfig, wxDisplay().GetClientArea().GetSize());
    // The toolkit owns the window and destroys it.
    KaltoFrame* mainWindow = NewFrame(request.file, size);
    SetTopWindow(mainWindow);
    wxPrintFactory::SetPrintFactory(NewPrintFactory(NewPrintDialog));
    mainWindow->Show();
    return true;
}

void KaltoApp::SetUpLanguage()
{
    wxString folder = wxString::FromUTF8(ExecutableDirectory.Data(), ExecutableDirectory.Length()) + "locale";
    catalogue_ = LoadInterfaceCatalogue(ChooseInterfaceLanguage(), folder, GetCatalogName());
    TranslateUndoName = TranslateFromCatalogue;
}

void KaltoApp::SetUpGlobals()
{
    SetAppDisplayName(GetDisplayName());
    AppIcon = new wxIcon(LoadProgramIcon(ProgramImage::AppIcon));
    OrvaneLogo = new wxIcon(LoadProgramIcon(ProgramImage::OrvaneLogo));
    TesmarLogo = new wxIcon(LoadProgramIcon(ProgramImage::TesmarLogo));
    DefaultDocumentMode = GetDefaultDocumentMode();
    DefaultPhraseMode = GetDefaultPhraseMode();
    BrailleFormatName = Utf8Of(GetBrailleFormatName());
    TextFormatName = Utf8Of(GetTextFormatName());
}

int KaltoApp::OnExit()
{
    if (AppConfig)
        AppConfig->Flush();
    // What the program copied stays on the clipboard after it ends.
    wxTheClipboard->Flush();
    wxPrintFactory::SetPrintFactory(nullptr);
    ReleaseGlobals();
    // The toolkit's exit deletes the store.
    int result = wxApp::OnExit();
    AppConfig = nullptr;
    return result;
}

void KaltoApp::ReleaseGlobals()
{
    CloseTranslator();
    ReleaseAppDisplayName();
    DeleteAndClear(AppIcon);
    DeleteAndClear(OrvaneLogo);
    DeleteAndClear(TesmarLogo);
    catalogue_.reset();
}

void KaltoApp::AbandonStartup()
{
    ReleaseGlobals();
    // The toolkit's exit, which deletes the store, does not run after a
    // start-up that ended early.
    delete wxConfigBase::Set(nullptr);
    AppConfig = nullptr;
}
