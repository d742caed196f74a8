/*
 * Checks how a list of arguments becomes a scene name, a time and a language. parse puts a program
 * name in front, as argv has it, and returns the verdict, the values and the error text together.
 * Accepted lists are compared value by value, and refused ones must come with a message of one
 * line.
 */
#include "web/WebArguments.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Parsed {
    bool ok;
    WebArguments arguments;
    std::string error;
};

Parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "velaridomo");
    Parsed p;
    p.ok = parseWebArguments(static_cast<int>(args.size()), args.data(), &p.arguments, &p.error);
    return p;
}

}  // namespace

TEST(WebArguments, SceneAndTime) {
    struct Case {
        std::vector<const char*> args;
        int timeMs;
        const char* scene;
        const char* language;
    };
    // What is not given stays at -1 or empty. The scene may stand before or after the options, and
    // names are passed on unchecked, as "no such scene" and "xx" show.
    for (const Case& c : {Case{{}, -1, "", ""}, {{"KleinBottle3"}, -1, "KleinBottle3", ""},
                          {{"--time", "0"}, 0, "", ""}, {{"--time", "4000", "Moebius2"}, 4000, "Moebius2", ""},
                          {{"ring", "--time", "999999999"}, 999999999, "ring", ""},
                          {{"--language", "de", "ring"}, -1, "ring", "de"},
                          {{"--time", "5", "--language", "xx"}, 5, "", "xx"},
                          {{"no such scene"}, -1, "no such scene", ""}}) {
        const Parsed p = parse(c.args);
        EXPECT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.arguments.timeMs, c.timeMs);
        EXPECT_EQ(p.arguments.scene, c.scene);
        EXPECT_EQ(p.arguments.language, c.language);
    }
}

TEST(WebArguments, FaultsSayWhatIsWrongInOneLine) {
    // 999999999 is accepted above and one more is refused here. A time must be plain digits, an
    // option needs a value that is not empty, and a second scene or an unknown option is a fault.
    for (const std::vector<const char*>& args :
         std::vector<std::vector<const char*>>{{"--time"}, {"--time", "-1"}, {"--time", "1e3"}, {"--time", ""},
                                               {"--time", "1000000000"}, {"--size", "3"}, {"ring", "cubeocta"},
                                               {"--language"}, {"--language", ""}}) {
        const Parsed p = parse(args);
        EXPECT_FALSE(p.ok) << args.size();
        EXPECT_FALSE(p.error.empty());
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}
