#include "texts/VisitorTexts.h"

// The build names the table of its default language (VELARIDOMO_LANGUAGE in CMake).
#ifndef VELARIDOMO_TEXTS
#define VELARIDOMO_TEXTS italianTexts
#endif

namespace {

const VisitorTexts* const languages[languageCount] = {&italianTexts, &englishTexts, &germanTexts, &frenchTexts,
                                                      &spanishTexts};

// Constant-initialised, so scenes constructed as static objects read a language already.
const VisitorTexts* defaultLanguage = &VELARIDOMO_TEXTS;
const VisitorTexts* shownLanguage = &VELARIDOMO_TEXTS;

}  // namespace

std::string languageCodeList() {
    std::string codes;
    for (const VisitorTexts* texts : languages) codes += std::string(codes.empty() ? "" : ", ") + texts->language;
    return codes;
}

const VisitorTexts& languageAt(int index) {
    return *languages[index >= 0 && index < languageCount ? index : 0];
}

int languageIndex(const std::string& code) {
    for (int i = 0; i < languageCount; ++i)
        if (code == languages[i]->language) return i;
    return -1;
}

const VisitorTexts* visitorTextsFor(const std::string& language) {
    const int i = languageIndex(language);
    return i < 0 ? nullptr : languages[i];
}

const VisitorTexts& visitorTexts() { return *shownLanguage; }

bool setVisitorLanguage(const std::string& code) {
    const VisitorTexts* texts = visitorTextsFor(code);
    if (!texts) return false;
    shownLanguage = texts;
    return true;
}

const VisitorTexts& defaultVisitorTexts() { return *defaultLanguage; }

void restoreDefaultLanguage() { shownLanguage = defaultLanguage; }

bool useLanguageEnvironment(const char* value, std::string* error) {
    if (!value || !*value) return true;
    const VisitorTexts* texts = visitorTextsFor(value);
    if (!texts) {
        std::string shown;
        for (const char* c = value; *c && shown.size() < 20; ++c)
            shown += (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7f) ? '?' : *c;
        if (error)
            *error = "VELARIDOMO_LANGUAGE: '" + shown + "' is not a language of the program (" + languageCodeList() + ")";
        return false;
    }
    defaultLanguage = texts;
    shownLanguage = texts;
    return true;
}

std::string sceneTitle(const std::string& name) { return sceneTitle(name, name); }

std::string sceneTitle(const std::string& name, const std::string& otherwise) {
    for (const SceneTitle& t : visitorTexts().titles)
        if (name == t.name) return t.title;
    return otherwise;
}
