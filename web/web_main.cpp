// The web page's program: its entry and the functions the page's script calls
// (web/shell.js), in device pixels and GLUT's key codes.
#include <emscripten/emscripten.h>

#include "web/WebPage.h"

int main(int argc, char** argv) { return WebPage::start(argc, argv); }

extern "C" {

EMSCRIPTEN_KEEPALIVE void velaridomo_resize(int width, int height, double ratio) {
    WebPage::resize(width, height, ratio);
}

EMSCRIPTEN_KEEPALIVE void velaridomo_pointer(int kind, int x, int y, int ageMs) { WebPage::pointer(kind, x, y, ageMs); }

EMSCRIPTEN_KEEPALIVE void velaridomo_key(int key) { WebPage::key(static_cast<unsigned char>(key)); }

EMSCRIPTEN_KEEPALIVE void velaridomo_special(int key) { WebPage::special(key); }

EMSCRIPTEN_KEEPALIVE void velaridomo_fragment_changed() { WebPage::fragmentChanged(); }

}
