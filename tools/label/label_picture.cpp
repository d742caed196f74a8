// label-picture [--language CODE] OUT.ppm: draws the Klein bottle's label,
// 512 x 512, in one language of the visitor texts (default it) and writes it as
// a binary PPM for label-pack. Needs an X display for the GL context.
#include <GL/freeglut.h>

#include <cstdio>
#include <string>
#include <vector>

#include "LabelPicture.h"
#include "PpmFile.h"

namespace {

int usage(const char* problem) {
    std::fprintf(stderr, "label-picture: %s; usage: label-picture [--language it|en|de|fr|es] OUT.ppm\n", problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string language = "it";
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--language") {
            if (i + 1 == argc) return usage("--language needs a language code");
            language = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return usage(("unknown option '" + arg + "'").c_str());
        } else if (out.empty()) {
            out = arg;
        } else {
            return usage("one output file only");
        }
    }
    if (out.empty()) return usage("no output file");
    const VisitorTexts* texts = visitorTextsFor(language);
    if (!texts) return usage(("no visitor texts in language '" + language + "'").c_str());

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("label-picture");
    std::vector<std::uint8_t> rgb;
    std::string error;
    if (!drawLabelPicture(texts->label, &rgb, &error)) {
        std::fprintf(stderr, "label-picture: %s\n", error.c_str());
        return 1;
    }
    PpmImage image;
    image.width = labelPictureSize;
    image.height = labelPictureSize;
    image.pixels = flipRows(image.width, image.height, rgb);
    if (!writePpm(out, image)) {
        std::fprintf(stderr, "label-picture: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
