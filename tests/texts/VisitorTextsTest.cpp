/*
 * Checks the compiled-in text tables for Italian and English against independently listed expected
 * words. It covers which table the build selects, the contents of both tables, and the lookups by
 * language code and by scene name. The content test reads each table directly, so both languages
 * are checked whichever one was configured.
 */
#include "texts/VisitorTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/ExpectedTexts.h"

namespace {

const VisitorTexts* const languages[] = {&italianTexts, &englishTexts};

TEST(VisitorTexts, TheBuildShowsTheLanguageItWasConfiguredIn) {
    EXPECT_STREQ(visitorTexts().language, VELARIDOMO_TEST_LANGUAGE);
    // Compares addresses: the accessor must hand out the table itself, not a copy.
    EXPECT_EQ(&visitorTexts(), englishBuild() ? &englishTexts : &italianTexts);
}

TEST(VisitorTexts, EveryLanguageHasEveryTextWordForWord) {
    for (const VisitorTexts* texts : languages) {
        SCOPED_TRACE(texts->language);
        const bool english = std::string(texts->language) == "en";
        // Returning std::string makes EXPECT_EQ compare the characters; two char pointers would be
        // compared by address.
        auto words = [&](const ExpectedWords& w) { return std::string(english ? w.english : w.italian); };
        // Fatal, because the loop below indexes both lists up to sceneCount.
        ASSERT_EQ(expectedTitles().size(), static_cast<std::size_t>(VisitorTexts::sceneCount));
        for (int i = 0; i < VisitorTexts::sceneCount; ++i) {
            EXPECT_STREQ(texts->titles[i].name, expectedTitles()[i].name) << "catalogue order, same keys";
            EXPECT_EQ(texts->titles[i].title, words(expectedTitles()[i].title)) << texts->titles[i].name;
        }
        EXPECT_EQ(texts->creditTitle, words(expectedCreditTitle));
        EXPECT_EQ(texts->creditSubtitle, words(expectedCreditSubtitle));
        EXPECT_EQ(texts->touchInvitation, words(expectedTouchInvitation));
        // The order must follow that of expectedLabelWords, since the two are matched by index.
        const char* label[] = {texts->label.panelTop, texts->label.panelBottom, texts->label.heading,
                               texts->label.captionTop, texts->label.captionBottom};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(label[i], words(expectedLabelWords[i])) << i;
    }
}

TEST(VisitorTexts, LanguagesByTheirCodes) {
    EXPECT_EQ(visitorTextsFor("it"), &italianTexts);
    EXPECT_EQ(visitorTextsFor("en"), &englishTexts);
    // Codes must match exactly: capitals, a trailing blank or a full language name find no table.
    for (const char* code : {"", "fr", "IT", "english", "it "}) EXPECT_EQ(visitorTextsFor(code), nullptr) << code;
}

TEST(VisitorTexts, SceneTitlesByRegistryName) {
    // Looks titles up by name through the free function, where the test above reads them by
    // position.
    for (const ExpectedTitle& t : expectedTitles()) EXPECT_EQ(sceneTitle(t.name), expectedTitle(t.name)) << t.name;
    EXPECT_EQ(sceneTitle("fixture scene"), "fixture scene") << "a name the table lacks is its own title";
    EXPECT_EQ(sceneTitle(""), "");
}

}  // namespace
