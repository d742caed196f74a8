// Every text a visitor reads, one table per language: the scene titles of the
// menu, the logo's credit, the kiosk's invitation to touch and the captions of
// the Klein bottle's label picture.
// The build picks the table of its language (VELARIDOMO_LANGUAGE); scene names
// are registry keys and stay the same in every language.
#pragma once

#include <string>

/// A scene's title under its registry name.
struct SceneTitle {
    const char* name;
    const char* title;
};

/// The words on the Klein bottle's label, as the label tool lays them out.
struct LabelTexts {
    const char* panelTop;     // the oval panel's larger line
    const char* panelBottom;  // and its smaller line under it
    const char* heading;      // capitals above the panel
    const char* captionTop;   // two lines below the panel
    const char* captionBottom;
};

struct VisitorTexts {
    static constexpr int sceneCount = 16;

    const char* language;  // its code, as VELARIDOMO_LANGUAGE names it
    SceneTitle titles[sceneCount];  // in catalogue order
    const char* creditTitle;     // the logo's credit, upper line
    const char* creditSubtitle;  // and lower line
    const char* touchInvitation; // the kiosk's word to a passer-by while nobody touches it
    LabelTexts label;
};

extern const VisitorTexts italianTexts;
extern const VisitorTexts englishTexts;

/// The table of the language the program was built in.
const VisitorTexts& visitorTexts();
/// The table of a language code ("it", "en"), or null for a language the program lacks.
const VisitorTexts* visitorTextsFor(const std::string& language);
/// The title of the scene registered under name, in the build's language; the name
/// itself for a name the table lacks.
std::string sceneTitle(const std::string& name);
