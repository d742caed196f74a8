#include "texts/VisitorTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/ExpectedTexts.h"

namespace {

const VisitorTexts* const languages[] = {&italianTexts, &englishTexts, &germanTexts, &frenchTexts, &spanishTexts};

// Each test leaves the default language shown, as it found it.
class VisitorTextsTest : public ::testing::Test {
protected:
    void TearDown() override { restoreDefaultLanguage(); }
};

TEST_F(VisitorTextsTest, TheDefaultIsTheLanguageTheBuildWasConfiguredIn) {
    EXPECT_STREQ(defaultVisitorTexts().language, VELARIDOMO_TEST_LANGUAGE);
    EXPECT_EQ(&visitorTexts(), &defaultVisitorTexts());
}

TEST_F(VisitorTextsTest, EveryLanguageHasEveryTextWordForWord) {
    ASSERT_EQ(languageCount, expectedLanguageCount);
    for (int k = 0; k < languageCount; ++k) {
        const VisitorTexts* texts = languages[k];
        SCOPED_TRACE(texts->language);
        EXPECT_STREQ(texts->language, expectedLanguages[k]);
        EXPECT_EQ(&languageAt(k), texts) << "the row's order";
        auto words = [&](const ExpectedWords& w) { return std::string(w.words[k]); };
        ASSERT_EQ(expectedTitles().size(), static_cast<std::size_t>(VisitorTexts::sceneCount));
        for (int i = 0; i < VisitorTexts::sceneCount; ++i) {
            EXPECT_STREQ(texts->titles[i].name, expectedTitles()[i].name) << "catalogue order, same keys";
            EXPECT_EQ(texts->titles[i].title, words(expectedTitles()[i].title)) << texts->titles[i].name;
        }
        EXPECT_EQ(texts->creditTitle, words(expectedCreditTitle));
        EXPECT_EQ(texts->creditSubtitle, words(expectedCreditSubtitle));
        EXPECT_EQ(texts->touchInvitation, words(expectedTouchInvitation));
        const char* label[] = {texts->label.panelTop, texts->label.panelBottom, texts->label.heading,
                               texts->label.captionTop, texts->label.captionBottom};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(label[i], words(expectedLabelWords[i])) << i;
        EXPECT_NE(std::string(texts->languageName), "");
    }
}

TEST_F(VisitorTextsTest, LanguagesByTheirCodes) {
    for (int k = 0; k < languageCount; ++k) {
        EXPECT_EQ(visitorTextsFor(expectedLanguages[k]), languages[k]);
        EXPECT_EQ(languageIndex(expectedLanguages[k]), k);
    }
    for (const char* code : {"", "xx", "IT", "english", "it ", "d"}) {
        EXPECT_EQ(visitorTextsFor(code), nullptr) << code;
        EXPECT_EQ(languageIndex(code), -1) << code;
    }
    EXPECT_EQ(languageCodeList(), "it, en, de, fr, es");
    EXPECT_EQ(&languageAt(-1), &italianTexts) << "a place out of range gives the first";
    EXPECT_EQ(&languageAt(languageCount), &italianTexts);
}

TEST_F(VisitorTextsTest, SwitchingShowsTheLanguageAndAnUnknownCodeChangesNothing) {
    for (int k = 0; k < languageCount; ++k) {
        EXPECT_TRUE(setVisitorLanguage(expectedLanguages[k]));
        EXPECT_EQ(&visitorTexts(), languages[k]);
        EXPECT_FALSE(setVisitorLanguage("xx"));
        EXPECT_FALSE(setVisitorLanguage(""));
        EXPECT_EQ(&visitorTexts(), languages[k]) << "still " << expectedLanguages[k];
        for (const ExpectedTitle& t : expectedTitles())
            EXPECT_EQ(sceneTitle(t.name), inLanguage(t.title, expectedLanguages[k])) << t.name;
        EXPECT_STREQ(defaultVisitorTexts().language, VELARIDOMO_TEST_LANGUAGE) << "the default stays";
    }
    restoreDefaultLanguage();
    EXPECT_EQ(&visitorTexts(), &defaultVisitorTexts());
}

TEST_F(VisitorTextsTest, TheEnvironmentNamesTheDefault) {
    const VisitorTexts& built = defaultVisitorTexts();
    std::string error;
    EXPECT_TRUE(useLanguageEnvironment(nullptr, &error)) << "none given";
    EXPECT_TRUE(useLanguageEnvironment("", &error));
    EXPECT_EQ(&defaultVisitorTexts(), &built);

    EXPECT_FALSE(useLanguageEnvironment("klingon", &error));
    EXPECT_EQ(error, "VELARIDOMO_LANGUAGE: 'klingon' is not a language of the program (it, en, de, fr, es)");
    EXPECT_FALSE(useLanguageEnvironment("e\nn", &error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(&defaultVisitorTexts(), &built) << "an unknown code changes nothing";

    EXPECT_TRUE(useLanguageEnvironment("fr", &error));
    EXPECT_EQ(&defaultVisitorTexts(), &frenchTexts);
    EXPECT_EQ(&visitorTexts(), &frenchTexts);
    setVisitorLanguage("de");
    restoreDefaultLanguage();
    EXPECT_EQ(&visitorTexts(), &frenchTexts) << "the return goes to the hall's default";

    ASSERT_TRUE(useLanguageEnvironment(built.language, &error));  // as the other tests expect
}

TEST_F(VisitorTextsTest, SceneTitlesByRegistryName) {
    for (const ExpectedTitle& t : expectedTitles()) EXPECT_EQ(sceneTitle(t.name), expectedTitle(t.name)) << t.name;
    EXPECT_EQ(sceneTitle("fixture scene"), "fixture scene") << "a name the table lacks is its own title";
    EXPECT_EQ(sceneTitle("fixture scene", "Un titolo"), "Un titolo");
    EXPECT_EQ(sceneTitle(""), "");
}

}  // namespace
