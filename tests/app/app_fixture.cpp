/*
 * Gives tests a scratch folder tied to a scope, and the staged catalogue path under the build's
 * stage folder.
 */
#include "app_fixture.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdlib>

TempFolder::TempFolder()
{
    char pattern[] = "/tmp/kalto-app-XXXXXX";
    const char* made = mkdtemp(pattern);
    // When mkdtemp fails the path stays empty, and the destructor then removes nothing.
    path_ = made ? wxString(made) : wxString();
}

TempFolder::~TempFolder()
{
    if (!path_.empty())
        wxFileName::Rmdir(path_, wxPATH_RMDIR_RECURSIVE);
}

wxString TempFolder::File(const wxString& name) const
{
    return path_ + "/" + name;
}

wxString StagedCatalogueFolder()
{
    return wxString(KALTO_STAGE_DIR) + "/locale";
}
