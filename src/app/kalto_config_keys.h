// The keys of the program's settings in the configuration store. The page
// keys hold the page geometry new documents take, as the page setup's "&Save
// As Defaults" hands it over (ReadPageSetupDefaults, WritePageSetupDefaults);
// the rest hold the main window's own settings.
#ifndef KALTO_APP_KALTO_CONFIG_KEYS_H
#define KALTO_APP_KALTO_CONFIG_KEYS_H

namespace ConfigKey {
constexpr const char* WindowWidth = "/window/width";
constexpr const char* WindowHeight = "/window/height";
constexpr const char* BrailleFontName = "/font/braille/name";
constexpr const char* BrailleFontSize = "/font/braille/size";
constexpr const char* BrailleFontWeight = "/font/braille/weight";
constexpr const char* TextFontName = "/font/text/name";
constexpr const char* TextFontSize = "/font/text/size";
constexpr const char* TextFontWeight = "/font/text/weight";
constexpr const char* ShowMarks = "/show/mark";
constexpr const char* ShowModes = "/show/mode";
constexpr const char* PageFlipSound = "/alarm/page";
constexpr const char* PageWidth = "/page/width";
constexpr const char* PageHeight = "/page/height";
constexpr const char* PageMarginTop = "/page/margin/top";
constexpr const char* PageMarginRight = "/page/margin/right";
constexpr const char* PageMarginBottom = "/page/margin/bottom";
constexpr const char* PageMarginLeft = "/page/margin/left";
constexpr const char* PageIndent = "/page/indent";
}  // namespace ConfigKey

#endif
