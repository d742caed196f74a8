// Every text a visitor reads, one table per language: the scene titles of the
// menu, the logo's credit, the kiosk's invitation to touch and the captions of
// the Klein bottle's label picture. Every program carries all five languages
// and shows one at a time: the hall's default (VELARIDOMO_LANGUAGE in the
// environment, else the build's) until a visitor picks another. Scene names
// are registry keys and stay the same in every language. Texts are UTF-8.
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

    const char* language;  // its two-letter code, as VELARIDOMO_LANGUAGE names it
    SceneTitle titles[sceneCount];  // in catalogue order
    const char* creditTitle;     // the logo's credit, upper line
    const char* creditSubtitle;  // and lower line
    const char* touchInvitation; // the kiosk's word to a passer-by while nobody touches it
    LabelTexts label;
    const char* languageName;    // the language's own name for itself, for a chooser
};

extern const VisitorTexts italianTexts;
extern const VisitorTexts englishTexts;
extern const VisitorTexts germanTexts;
extern const VisitorTexts frenchTexts;
extern const VisitorTexts spanishTexts;

/// How many languages every program carries, and each by its place in the order
/// it, en, de, fr, es (the order of a chooser's row).
constexpr int languageCount = 5;
const VisitorTexts& languageAt(int index);
/// The place of a language code in that order, or -1 for a code the program lacks.
int languageIndex(const std::string& code);

/// The codes in that order, as "it, en, de, fr, es".
std::string languageCodeList();

/// The table of a language code ("it", "en", "de", "fr", "es"), or null for a language the program lacks.
const VisitorTexts* visitorTextsFor(const std::string& language);

/// The texts shown now.
const VisitorTexts& visitorTexts();
/// Shows the language of that code from now on; false, changing nothing, for a code the program lacks.
bool setVisitorLanguage(const std::string& code);
/// The hall's default language: the one VELARIDOMO_LANGUAGE named when the program started
/// (see useLanguageEnvironment), else the one the program was built with.
const VisitorTexts& defaultVisitorTexts();
/// Shows the default language again (a kiosk's return to its start).
void restoreDefaultLanguage();
/// Makes the language of the value of VELARIDOMO_LANGUAGE (null or empty: none given) the
/// default and the one shown. An unknown code changes nothing and gives false and a one-line
/// message naming the codes the program has.
bool useLanguageEnvironment(const char* value, std::string* error);

/// The title of the scene registered under name, in the language shown now; the name
/// itself for a name the table lacks.
std::string sceneTitle(const std::string& name);
/// The same, with otherwise for a name the table lacks.
std::string sceneTitle(const std::string& name, const std::string& otherwise);
