// Velaridomo: an interactive viewer of mathematical models for exhibitions.
// Every scene is a static object of the catalogue, registered before main runs.
#include "shell/Application.h"

int main(int argc, char** argv) { return Application::run(argc, argv); }
