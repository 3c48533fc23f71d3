// The main window's menus as data: every command's id, label, accelerator
// text and kind, in menu order, and the builders that turn the tables into
// the toolkit's menus. Labels are catalogue keys with their '&' mnemonic;
// accelerator texts start with a TAB and are never translated, so the keys
// work whatever the interface language.
#ifndef KALTO_APP_KALTO_MENUS_H
#define KALTO_APP_KALTO_MENUS_H

#include <wx/accel.h>
#include <wx/menu.h>
#include <wx/string.h>

#include <functional>
#include <vector>

#include "document/kalto_pane_kind.h"
#include "foundation/kalto_translation_mode.h"

struct StoredSearch;

// The program's own command ids; commands with a toolkit standard id
// (wxID_NEW, wxID_FIND, wxID_INDENT, ...) use that instead.
namespace CommandId {
constexpr int SectionProperties = 0;
constexpr int InsertSection = 3;
constexpr int DeleteSection = 4;
constexpr int FieldLayout = 5;
constexpr int InsertField = 6;
constexpr int MergeField = 7;
constexpr int ParagraphProperties = 8;
constexpr int FirstLineIndentMore = 11;
constexpr int FirstLineIndentLess = 12;
constexpr int RemoveFormat = 13;
constexpr int SwitchPane = 14;
constexpr int Overwrite = 15;
constexpr int FullWidth = 16;
constexpr int LockTranslation = 17;
constexpr int CustomTranslation = 18;
constexpr int AutoTranslate = 19;
constexpr int ManualTranslate = 20;
constexpr int MergePhrases = 21;
constexpr int Font = 22;
constexpr int ParagraphMarks = 23;
constexpr int PageFlipSoundEffect = 24;
constexpr int HighlightPhraseModes = 25;
constexpr int Import = 26;
constexpr int ExportBraille = 27;
constexpr int ExportFormattedBraille = 28;
constexpr int ExportUtf8Text = 29;
constexpr int ExportBig5Text = 30;
constexpr int ExportGbkText = 31;
constexpr int MarkManualSelection = 33;
constexpr int RealizeManualSelection = 34;
constexpr int Goto = 35;
constexpr int FindNext = 36;
// The Braille Mode items: the mode of id is kOfferedModes[id - BrailleModeFirst].
constexpr int BrailleModeFirst = 42;
constexpr int BrailleModeLast = 47;
}  // namespace CommandId

// The accelerator texts of the labels that update handlers rebuild at run
// time: switch pane, Undo and Redo.
struct AcceleratorSuffixSet {
    const char* switchPane;
    const char* undo;
    const char* redo;
};
inline constexpr AcceleratorSuffixSet AcceleratorSuffixes = {"\tF6", "\tCtrl+Z", "\tCtrl+Y"};

enum class MenuItemKind { Normal, Check, Radio, Separator, Submenu };

// The submenus that the builder fills from a table or that a caller fills.
enum class SubmenuId { None, OpenRecent, Export, AlignParagraph, IndentParagraph, IndentFirstLine, BrailleMode };

struct MenuItemSpec {
    int id;                   // wxID_SEPARATOR for separators, wxID_ANY for submenus
    const char* label;        // catalogue key with its '&' mnemonic; "" for separators
    const char* accelerator;  // "" or "\t" followed by the key
    MenuItemKind kind;
    SubmenuId submenu;  // which submenu a Submenu item holds
};

struct MenuSpec {
    const char* title;
    std::vector<MenuItemSpec> items;
};

// The five menus of the menu bar, in order: File, Edit, Format, Options, Help.
const std::vector<MenuSpec>& MenuBarSpec();
// The items of a submenu that the tables fill (Export, Align Paragraph,
// Indent Paragraph, Indent First Line); empty for the others.
const std::vector<MenuItemSpec>& SubmenuSpec(SubmenuId submenu);
// The main window's context menu (Undo, Redo, Cut, Copy, Paste, Clear,
// Paragraph Properties).
const std::vector<MenuItemSpec>& ContextMenuSpec();

// The Braille Mode items of the edition, in menu order.
struct BrailleModeSpec {
    int id;
    TranslationMode mode;  // the mode the item selects
    const char* label;     // catalogue key with mnemonic
    const char* accelerator;
    const char* statusName;    // catalogue key: the status bar's short name
    const char* announcement;  // catalogue key: what is announced on a change
};
const std::vector<BrailleModeSpec>& BrailleModeSpecs();
// The item of a mode; null for a mode without one.
const BrailleModeSpec* FindBrailleMode(TranslationMode mode);

// Every command of the menu bar and the Braille Mode items: each item with an
// id of its own (no separators, no submenu holders), menus and submenus
// walked in menu order, the About item included. Open Recent entries are
// not commands of the table.
std::vector<MenuItemSpec> AllMenuCommands();

// The translated label followed by the accelerator text; "%s" in the label
// (the About item) takes displayName.
wxString MenuItemLabel(const MenuItemSpec& item, const wxString& displayName = wxString());
wxString BrailleModeLabel(const BrailleModeSpec& item);

// The labels that update handlers rebuild.
// canUndo false: "&Undo"; true: "&Undo %s" with the step's name.
wxString UndoItemLabel(bool canUndo, const wxString& stepName);
wxString RedoItemLabel(bool canRedo, const wxString& stepName);
// "&To Text Window" while the braille pane is active, else "&To Braille Window".
wxString SwitchPaneItemLabel(PaneKind active);
// "Find &Next" after a find, "Replace &Next" after a replace command.
wxString FindNextItemLabel(const StoredSearch& search);

// What the menu builder needs from the window. Hooks left empty add nothing.
struct MenuBarHooks {
    wxMenu* openRecent = nullptr;  // the recent-file submenu; a new empty one when null
    std::function<void(wxMenu*)> appendExportItems;
    std::function<void(wxMenu*)> appendBrailleModeItems;
    wxString displayName;  // shown in the About item's label
};
// Builds every menu and returns the menu bar, for the caller to set on its
// frame. Items carry empty help strings.
wxMenuBar* BuildMenuBar(const MenuBarHooks& hooks);
// Appends the Braille Mode radio items to menu.
void AppendBrailleModeMenuItems(wxMenu* menu);
// A new context menu; the caller pops it up and deletes it.
wxMenu* BuildContextMenu();

// The frame's own accelerators beside those of the menu labels: Ctrl+Tab and
// Ctrl with the keypad's Tab, both for switching panes.
std::vector<wxAcceleratorEntry> FrameAcceleratorEntries();
wxAcceleratorTable FrameAcceleratorTable();

#endif
