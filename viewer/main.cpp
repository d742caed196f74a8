// Velaridomo: an interactive viewer of mathematical models for exhibitions.
// Every scene is a static object of the catalogue, registered before main runs.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/Application.h"
#include "texts/VisitorTexts.h"

int main(int argc, char** argv) {
    std::string error;
    if (!useLanguageEnvironment(std::getenv("VELARIDOMO_LANGUAGE"), &error)) {
        std::fprintf(stderr, "velaridomo: %s\n", error.c_str());
        return 2;
    }
    return Application::run(argc, argv);
}
