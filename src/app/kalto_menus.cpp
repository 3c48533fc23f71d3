/*
 * Holds the menu bar, submenus, context menu and braille modes as static tables, and turns them
 * into toolkit menus, labels and a flat command list. The tables store untranslated keys;
 * translation happens when a label is made, so a table can be built once and still serve a later
 * change of language. BuildMenuBar first fills an array of submenus indexed by SubmenuId, then
 * walks the menu table and attaches each submenu where its holder item stands. The label functions
 * for Undo, Redo, pane switching and Find Next rebuild single labels at run time and must end in
 * the same accelerator text as the table rows.
 */
#include "app/kalto_menus.h"

#include <wx/intl.h>
#include <wx/translation.h>

#include "dialogs/kalto_find_rules.h"
#include "editor/kalto_pane_keys.h"

namespace {

MenuItemSpec Item(int id, const char* label, const char* accelerator = "", MenuItemKind kind = MenuItemKind::Normal)
{
    return {id, label, accelerator, kind, SubmenuId::None};
}

MenuItemSpec Check(int id, const char* label, const char* accelerator = "")
{
    return Item(id, label, accelerator, MenuItemKind::Check);
}

// The holder sends no command of its own, hence wxID_ANY; AppendItems and AllMenuCommands find its
// contents through the submenu field.
MenuItemSpec Submenu(const char* label, SubmenuId submenu)
{
    return {wxID_ANY, label, "", MenuItemKind::Submenu, submenu};
}

MenuItemSpec Separator()
{
    return {wxID_SEPARATOR, "", "", MenuItemKind::Separator, SubmenuId::None};
}

// The lookup runs on each call, so the result follows the language in force at that moment. A key
// without a catalogue entry comes back as it is.
wxString Translated(const char* text)
{
    return wxGetTranslation(wxString::FromUTF8(text));
}

// A Submenu kind would fall through to a normal item, but AppendItems deals with submenus and
// separators before it asks for a kind.
wxItemKind ToolkitKind(MenuItemKind kind)
{
    switch (kind) {
    case MenuItemKind::Check: return wxITEM_CHECK;
    case MenuItemKind::Radio: return wxITEM_RADIO;
    case MenuItemKind::Separator: return wxITEM_SEPARATOR;
    default: return wxITEM_NORMAL;
    }
}

}  // namespace

const std::vector<MenuSpec>& MenuBarSpec()
{
    using namespace CommandId;
    // Built on the first call and kept for the life of the program. The rows hold plain pointers,
    // so each text must live as long. wxTRANSLATE merely marks a literal for the catalogue tools
    // and leaves it unchanged. The order of the menus matters beyond display, because
    // ContextMenuSpec takes Edit and Format by position.
    static const std::vector<MenuSpec> kMenus = {
        {wxTRANSLATE("&File"),
         {
             Item(wxID_NEW, wxTRANSLATE("&New..."), "\tCtrl+N"),
             Item(wxID_OPEN, wxTRANSLATE("&Open..."), "\tCtrl+O"),
             Submenu(wxTRANSLATE("Open &Recent"), SubmenuId::OpenRecent),
             Item(wxID_SAVE, wxTRANSLATE("&Save"), "\tCtrl+S"),
             Item(wxID_SAVEAS, wxTRANSLATE("Save &As...")),
             Separator(),
             Item(Import, wxTRANSLATE("&Import...")),
             Submenu(wxTRANSLATE("&Export"), SubmenuId::Export),
             Separator(),
             Item(wxID_PAGE_SETUP, wxTRANSLATE("Page Set&up...")),
             Item(wxID_PREVIEW, wxTRANSLATE("Print Pre&view...")),
             Item(wxID_PRINT, wxTRANSLATE("&Print..."), "\tCtrl+P"),
             Separator(),
             Item(wxID_EXIT, wxTRANSLATE("E&xit")),
         }},
        {wxTRANSLATE("&Edit"),
         {
             Item(wxID_UNDO, wxTRANSLATE("&Undo"), AcceleratorSuffixes.undo),
             Item(wxID_REDO, wxTRANSLATE("&Redo"), AcceleratorSuffixes.redo),
             Separator(),
             // The keys the panes take for these themselves.
             Item(wxID_CUT, wxTRANSLATE("Cu&t"), PaneCommandKeyText(PaneCommand::Cut)),
             Item(wxID_COPY, wxTRANSLATE("&Copy"), PaneCommandKeyText(PaneCommand::Copy)),
             Item(wxID_PASTE, wxTRANSLATE("&Paste"), PaneCommandKeyText(PaneCommand::Paste)),
             Item(wxID_CLEAR, wxTRANSLATE("Cle&ar")),
             Separator(),
             Item(wxID_SELECTALL, wxTRANSLATE("&Select All"), "\tCtrl+A"),
             Item(MarkManualSelection, wxTRANSLATE("Mark &Manual Selection"), "\tCtrl+["),
             Item(RealizeManualSelection, wxTRANSLATE("Reali&ze Manual Selection"), "\tCtrl+]"),
             Separator(),
             Item(wxID_FIND, wxTRANSLATE("&Find..."), "\tCtrl+F"),
             Item(wxID_REPLACE, wxTRANSLATE("R&eplace..."), "\tCtrl+H"),
             Item(FindNext, wxTRANSLATE("Find &Next"), "\tF3"),
             Item(wxID_REPLACE_ALL, wxTRANSLATE("Replace A&ll"), "\tF4"),
             Separator(),
             Item(Goto, wxTRANSLATE("&Goto..."), "\tCtrl+G"),
         }},
        {wxTRANSLATE("Forma&t"),
         {
             Item(InsertSection, wxTRANSLATE("&Insert Section")),
             Item(DeleteSection, wxTRANSLATE("&Delete Section")),
             Item(SectionProperties, wxTRANSLATE("&Section Properties...")),
             Separator(),
             Item(InsertField, wxTRANSLATE("I&nsert Field")),
             Item(MergeField, wxTRANSLATE("&Merge Field")),
             Item(FieldLayout, wxTRANSLATE("Field &Layout...")),
             Separator(),
             Submenu(wxTRANSLATE("&Align Paragraph"), SubmenuId::AlignParagraph),
             Submenu(wxTRANSLATE("Inden&t Paragraph"), SubmenuId::IndentParagraph),
             Submenu(wxTRANSLATE("Indent &First Line"), SubmenuId::IndentFirstLine),
             Item(RemoveFormat, wxTRANSLATE("&Remove Format")),
             Item(ParagraphProperties, wxTRANSLATE("&Paragraph Properties...")),
         }},
        {wxTRANSLATE("&Options"),
         {
             Item(SwitchPane, wxTRANSLATE("&To Text Window"), AcceleratorSuffixes.switchPane),
             Check(Overwrite, wxTRANSLATE("&Overwrite"), "\tIns"),
             Separator(),
             Submenu(wxTRANSLATE("&Braille Mode"), SubmenuId::BrailleMode),
             Check(FullWidth, wxTRANSLATE("Full-&Width Alphanumeric"), "\tAlt+0"),
             Item(CustomTranslation, wxTRANSLATE("&Custom Translation"), "\tCtrl+F11"),
             Item(AutoTranslate, wxTRANSLATE("&Auto Translate"), "\tF11"),
             Item(ManualTranslate, wxTRANSLATE("&Manual Translate..."), "\tShift+F11"),
             Item(LockTranslation, wxTRANSLATE("&Lock Translation"), "\tF12"),
             Item(MergePhrases, wxTRANSLATE("Me&rge Phrases")),
             Separator(),
             Item(Font, wxTRANSLATE("&Font...")),
             Check(ParagraphMarks, wxTRANSLATE("&Paragraph Marks")),
             Check(HighlightPhraseModes, wxTRANSLATE("&Highlight Phrase Modes")),
             Check(PageFlipSoundEffect, wxTRANSLATE("Page Flip Sound &Effect")),
         }},
        {wxTRANSLATE("&Help"),
         {
             Item(wxID_HELP, wxTRANSLATE("User &Tutorial"), "\tF1"),
             Separator(),
             Item(wxID_ABOUT, wxTRANSLATE("&About %s...")),
         }},
    };
    return kMenus;
}

const std::vector<MenuItemSpec>& SubmenuSpec(SubmenuId submenu)
{
    using namespace CommandId;
    static const std::vector<MenuItemSpec> kExport = {
        Item(ExportBraille, wxTRANSLATE("&Braille...")),
        Item(ExportFormattedBraille, wxTRANSLATE("&Formatted Braille...")),
        Item(ExportUtf8Text, wxTRANSLATE("&UTF-8 Text...")),
        Item(ExportBig5Text, wxTRANSLATE("Big-&5 Text...")),
        Item(ExportGbkText, wxTRANSLATE("&GBK Text...")),
    };
    static const std::vector<MenuItemSpec> kAlign = {
        Item(wxID_JUSTIFY_LEFT, wxTRANSLATE("&Left"), "\tCtrl+L"),
        Item(wxID_JUSTIFY_CENTER, wxTRANSLATE("C&enter"), "\tCtrl+E"),
        Item(wxID_JUSTIFY_RIGHT, wxTRANSLATE("&Right"), "\tCtrl+R"),
    };
    static const std::vector<MenuItemSpec> kIndent = {
        Item(wxID_INDENT, wxTRANSLATE("&More"), "\tF7"),
        Item(wxID_UNINDENT, wxTRANSLATE("&Less"), "\tShift+F7"),
    };
    static const std::vector<MenuItemSpec> kFirstLine = {
        Item(FirstLineIndentMore, wxTRANSLATE("&More"), "\tF8"),
        Item(FirstLineIndentLess, wxTRANSLATE("&Less"), "\tShift+F8"),
    };
    // Gives the default case something lasting to return by reference. OpenRecent and BrailleMode
    // end up here because their items come from elsewhere.
    static const std::vector<MenuItemSpec> kNone;
    switch (submenu) {
    case SubmenuId::Export: return kExport;
    case SubmenuId::AlignParagraph: return kAlign;
    case SubmenuId::IndentParagraph: return kIndent;
    case SubmenuId::IndentFirstLine: return kFirstLine;
    default: return kNone;
    }
}

const std::vector<MenuItemSpec>& ContextMenuSpec()
{
    // The Edit menu from Undo to Clear and the Format menu's Paragraph
    // Properties, so that the popup reaches the menu bar's handlers.
    static const std::vector<MenuItemSpec> kItems = [] {
        const std::vector<MenuSpec>& menus = MenuBarSpec();
        // Position 1 is Edit and position 2, used below, is Format; a menu inserted before them
        // would change what the popup shows.
        const std::vector<MenuItemSpec>& edit = menus[1].items;
        std::vector<MenuItemSpec> items;
        for (const MenuItemSpec& item : edit) {
            items.push_back(item);
            // The test follows the push, so Clear itself is included, as is the separator after
            // Redo. The finished list has nine entries: seven from Edit, a separator and Paragraph
            // Properties. If Clear left the Edit menu, the whole menu would be copied.
            if (item.id == wxID_CLEAR)
                break;
        }
        items.push_back(Separator());
        for (const MenuItemSpec& item : menus[2].items) {
            if (item.id == CommandId::ParagraphProperties)
                items.push_back(item);
        }
        return items;
    }();
    return kItems;
}

const std::vector<BrailleModeSpec>& BrailleModeSpecs()
{
    using CommandId::BrailleModeFirst;
    // The ids run without gaps from BrailleModeFirst, so UebGrade1 has 42 + 2 = 44 and the last
    // row has 47, which is BrailleModeLast. One more row would need that constant raised, and the
    // order has to match the mode list that ids are translated through.
    static const std::vector<BrailleModeSpec> kModes = {
        {BrailleModeFirst + 0, TranslationMode::UsGrade1, wxTRANSLATE("Grade &1 U.S. English"), "\tAlt+1",
         wxTRANSLATE("Grade1"), wxTRANSLATE("Grade 1 U.S. English")},
        {BrailleModeFirst + 1, TranslationMode::UsGrade2, wxTRANSLATE("Grade &2 U.S. English"), "\tAlt+2",
         wxTRANSLATE("Grade2"), wxTRANSLATE("Grade 2 U.S. English")},
        {BrailleModeFirst + 2, TranslationMode::UebGrade1, wxTRANSLATE("Grade 1 UEB (&U)"), "\tCtrl+Alt+1",
         wxTRANSLATE("UEB1"), wxTRANSLATE("Grade 1 UEB")},
        {BrailleModeFirst + 3, TranslationMode::UebGrade2, wxTRANSLATE("Grade 2 UEB (&V)"), "\tCtrl+Alt+2",
         wxTRANSLATE("UEB2"), wxTRANSLATE("Grade 2 UEB")},
        {BrailleModeFirst + 4, TranslationMode::ComputerBraille, wxTRANSLATE("Com&puter"), "\tAlt+3",
         wxTRANSLATE("Comp"), wxTRANSLATE("Computer Braille")},
        {BrailleModeFirst + 5, TranslationMode::Cantonese, wxTRANSLATE("Ca&ntonese"), "\tAlt+4", wxTRANSLATE("Canton"),
         wxTRANSLATE("Cantonese Braille")},
    };
    return kModes;
}

// The result points into the static table, so callers may keep it and must not delete it.
const BrailleModeSpec* FindBrailleMode(TranslationMode mode)
{
    for (const BrailleModeSpec& spec : BrailleModeSpecs()) {
        if (spec.mode == mode)
            return &spec;
    }
    return nullptr;
}

std::vector<MenuItemSpec> AllMenuCommands()
{
    std::vector<MenuItemSpec> commands;
    // A std::function, because the lambda has to call itself by name to go down into submenus.
    std::function<void(const std::vector<MenuItemSpec>&)> walk = [&](const std::vector<MenuItemSpec>& items) {
        for (const MenuItemSpec& item : items) {
            if (item.kind == MenuItemKind::Submenu)
                walk(SubmenuSpec(item.submenu));
            // SubmenuSpec returns nothing for this submenu, so its rows are made here from the
            // mode table. In the Options menu that puts ids 42 to 47 between Overwrite and
            // Full-Width Alphanumeric.
            if (item.submenu == SubmenuId::BrailleMode) {
                for (const BrailleModeSpec& mode : BrailleModeSpecs())
                    commands.push_back({mode.id, mode.label, mode.accelerator, MenuItemKind::Radio, SubmenuId::None});
            }
            if (item.kind != MenuItemKind::Submenu && item.kind != MenuItemKind::Separator)
                commands.push_back(item);
        }
    };
    for (const MenuSpec& menu : MenuBarSpec())
        walk(menu.items);
    return commands;
}

wxString MenuItemLabel(const MenuItemSpec& item, const wxString& displayName)
{
    wxString label = Translated(item.label);
    // Just a label that has the placeholder is used as a format string. The test comes after
    // translation, so a translator can put the name anywhere in the label.
    if (label.Contains("%s"))
        label = wxString::Format(label, displayName);
    return label + item.accelerator;
}

wxString BrailleModeLabel(const BrailleModeSpec& item)
{
    return Translated(item.label) + item.accelerator;
}

namespace {

// Setting a menu item's label also sets its shortcut, so the suffix is added in both cases;
// without it the key would stop working after an update. In English, a step named "typing" gives
// "&Undo typing" plus the suffix, while can false ignores stepName.
wxString StepItemLabel(bool can, const wxString& stepName, const char* plain, const char* withStep, const char* suffix)
{
    wxString label = can ? wxString::Format(Translated(withStep), stepName) : Translated(plain);
    return label + suffix;
}

}  // namespace

wxString UndoItemLabel(bool canUndo, const wxString& stepName)
{
    return StepItemLabel(canUndo, stepName, wxTRANSLATE("&Undo"), wxTRANSLATE("&Undo %s"), AcceleratorSuffixes.undo);
}

wxString RedoItemLabel(bool canRedo, const wxString& stepName)
{
    return StepItemLabel(canRedo, stepName, wxTRANSLATE("&Redo"), wxTRANSLATE("&Redo %s"), AcceleratorSuffixes.redo);
}

wxString SwitchPaneItemLabel(PaneKind active)
{
    return Translated(active == PaneKind::Braille ? wxTRANSLATE("&To Text Window")
                                                  : wxTRANSLATE("&To Braille Window")) +
           AcceleratorSuffixes.switchPane;
}

wxString FindNextItemLabel(const StoredSearch& search)
{
    // The key repeats the one in the Find Next row of the Edit table; change both together, or the
    // shortcut would switch when the label is rebuilt.
    return Translated(FindNextLabel(search)) + "\tF3";
}

void AppendBrailleModeMenuItems(wxMenu* menu)
{
    // Adjacent radio items form one group in the toolkit, so nothing may be appended between them
    // if the modes are to exclude one another.
    for (const BrailleModeSpec& mode : BrailleModeSpecs())
        menu->Append(mode.id, BrailleModeLabel(mode), wxEmptyString, wxITEM_RADIO);
}

namespace {

// The submenus array is read just for Submenu items, and their slots must be filled beforehand.
// Without such items it may be null.
void AppendItems(wxMenu* menu, const std::vector<MenuItemSpec>& items, const MenuBarHooks& hooks,
                 wxMenu* const* submenus)
{
    for (const MenuItemSpec& item : items) {
        if (item.kind == MenuItemKind::Separator) {
            menu->AppendSeparator();
        } else if (item.kind == MenuItemKind::Submenu) {
            // The parent menu takes ownership of the submenu, so a slot can be attached to one
            // holder only.
            menu->AppendSubMenu(submenus[static_cast<int>(item.submenu)], Translated(item.label));
        } else {
            menu->Append(item.id, MenuItemLabel(item, hooks.displayName), wxEmptyString, ToolkitKind(item.kind));
        }
    }
}

}  // namespace

wxMenuBar* BuildMenuBar(const MenuBarHooks& hooks)
{
    // One slot per SubmenuId, in the order the submenus are built.
    wxMenu* submenus[static_cast<int>(SubmenuId::BrailleMode) + 1] = {};
    // The enumerators serve as indexes: BrailleMode is 6, which gives seven slots, and the one for
    // None stays null. An enumerator added after BrailleMode would need a larger array. A menu
    // passed in as openRecent goes to the menu bar with the rest, so the caller must not delete
    // it.
    submenus[static_cast<int>(SubmenuId::OpenRecent)] = hooks.openRecent ? hooks.openRecent : new wxMenu;
    for (SubmenuId id :
         {SubmenuId::Export, SubmenuId::AlignParagraph, SubmenuId::IndentParagraph, SubmenuId::IndentFirstLine}) {
        wxMenu* menu = new wxMenu;
        AppendItems(menu, SubmenuSpec(id), hooks, submenus);
        submenus[static_cast<int>(id)] = menu;
        // The hook runs after the table's rows are in, so whatever it adds stands below them.
        if (id == SubmenuId::Export && hooks.appendExportItems)
            hooks.appendExportItems(menu);
    }
    wxMenu* brailleMode = new wxMenu;
    // Without this hook the Braille Mode submenu stays empty; AppendBrailleModeMenuItems has the
    // signature it takes.
    if (hooks.appendBrailleModeItems)
        hooks.appendBrailleModeItems(brailleMode);
    submenus[static_cast<int>(SubmenuId::BrailleMode)] = brailleMode;

    wxMenuBar* bar = new wxMenuBar;
    // This comes last because the holder items look up their submenus as they are appended.
    for (const MenuSpec& spec : MenuBarSpec()) {
        wxMenu* menu = new wxMenu;
        AppendItems(menu, spec.items, hooks, submenus);
        bar->Append(menu, Translated(spec.title));
    }
    return bar;
}

wxMenu* BuildContextMenu()
{
    wxMenu* menu = new wxMenu;
    // Null submenus and default hooks are enough here: the context items include no submenu holder
    // and no label with a placeholder for the name.
    AppendItems(menu, ContextMenuSpec(), MenuBarHooks(), nullptr);
    return menu;
}

std::vector<wxAcceleratorEntry> FrameAcceleratorEntries()
{
    // A menu label can carry one shortcut, and F6 already has that place for this command. These
    // entries send the same id, so the menu's handler serves them too.
    return {
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_TAB, CommandId::SwitchPane),
        wxAcceleratorEntry(wxACCEL_CTRL, WXK_NUMPAD_TAB, CommandId::SwitchPane),
    };
}

wxAcceleratorTable FrameAcceleratorTable()
{
    std::vector<wxAcceleratorEntry> entries = FrameAcceleratorEntries();
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}
