#include "web/WebPage.h"

#include <GL/glut.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "geom/Clock.h"
#include "overlay/BackgroundColorEditor.h"
#include "overlay/LanguageRow.h"
#include "overlay/OverlayScale.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "shell/Application.h"
#include "shell/FramePacer.h"
#include "shell/TouchPointer.h"
#include "texts/VisitorTexts.h"
#include "view/FieldOfView.h"
#include "web/WebArguments.h"

// The page's script keeps the sentences; the program only says which one.
EM_JS(void, showPageSentence, (const char* reason), { window.velaridomoFail(UTF8ToString(reason)); });

// The page's script starts handing events over once the program has its first scene.
EM_JS(void, announceStart, (), { Module.velaridomoStarted(); });

// The scene shown, in the address (replacing the entry, so that Back leaves the page rather
// than retracing every step) and in the tab's title.
EM_JS(void, showSceneInAddress, (const char* name, const char* title), {
    const scene = UTF8ToString(name);
    let shown = "";
    try {
        shown = decodeURIComponent(location.hash.slice(1));
    } catch (e) {
    }
    if (shown !== scene) history.replaceState(null, "", "#" + encodeURIComponent(scene));
    document.title = UTF8ToString(title) + ' \u00b7 Velaridomo';
});

// A visitor chose another language on the row: the page's own texts follow it, and the
// address keeps it (?lang=).
EM_JS(void, showLanguageInPage, (const char* code), { window.velaridomoLanguageChosen(UTF8ToString(code)); });

// The fragment, decoded, in memory the caller frees.
EM_JS(char*, addressFragment, (), {
    let scene = "";
    try {
        scene = decodeURIComponent(location.hash.slice(1));
    } catch (e) {
    }
    const size = lengthBytesUTF8(scene) + 1;
    const text = _malloc(size);
    stringToUTF8(scene, text, size);
    return text;
});

namespace {

int width = 0;   // the canvas in device pixels, as last reported
int height = 0;
TouchPointer touchPointer;
std::string sceneInAddress;
std::string languageInPage;  // the language the page's own texts and address are in
double rowScale = 1;         // the language row's, for the canvas's CSS pixels per unit

// The playlist index of the scene of that name, 0 when the playlist has none.
int playlistIndex(const std::string& name) {
    const SceneManager& manager = SceneManager::instance();
    for (int i = 0; i < manager.count(); ++i)
        if (manager.sceneAt(i)->name() == name) return i;
    return 0;
}

// After every event that may have stepped to another scene or chosen another language.
void showScene() {
    const bool newLanguage = languageInPage != visitorTexts().language;
    if (newLanguage) {
        languageInPage = visitorTexts().language;
        showLanguageInPage(languageInPage.c_str());
    }
    Scene* scene = SceneManager::instance().current();
    if (!scene || (scene->name() == sceneInAddress && !newLanguage)) return;
    sceneInAddress = scene->name();
    showSceneInAddress(sceneInAddress.c_str(), scene->title().c_str());
}

// The row, as in the kiosk, is hidden with the colour editor near the top.
bool languageRowShown() {
    Scene* scene = SceneManager::instance().current();
    return scene && scene->overlay().colorEditor()->hidden;
}

void drawLanguageRow(double unitsWide, double unitsHigh) {
    if (languageRowShown()) LanguageRow::draw(unitsWide, unitsHigh, rowScale);
}

bool createContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // An opaque, aliased frame with a depth buffer, as the native window's: the same pictures.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        attributes.majorVersion = 1;
        context = emscripten_webgl_create_context("#canvas", &attributes);
    }
    if (context <= 0) return false;
    return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

}  // namespace

namespace WebPage {

int start(int argc, char** argv) {
    WebArguments arguments;
    std::string error;
    if (!parseWebArguments(argc, argv, &arguments, &error)) std::fprintf(stderr, "velaridomo: %s\n", error.c_str());
    if (arguments.timeMs >= 0) Clock::freeze(arguments.timeMs);
    if (!arguments.language.empty() && !setVisitorLanguage(arguments.language))
        std::fprintf(stderr, "velaridomo: no language '%s' (only %s)\n", arguments.language.c_str(),
                     languageCodeList().c_str());
    if (!createContext()) {
        showPageSentence("noWebgl");
        return 0;
    }
    FieldOfView::setFitting(true);
    Application::startup();
    Application::setOverlayExtras(drawLanguageRow);
    languageInPage = visitorTexts().language;  // the page's script chose it
    SceneManager::instance().select(playlistIndex(arguments.scene));
    FramePacer::start();
    showScene();
    announceStart();
    return 0;
}

void resize(int newWidth, int newHeight, double ratio) {
    width = newWidth;
    height = newHeight;
    const double pixelsPerUnit = OverlayScale::forMinimumSpace(width, height, overlayUnitsWide, overlayUnitsHigh);
    OverlayScale::setPixelsPerUnit(pixelsPerUnit);
    rowScale = languageRowScale(pixelsPerUnit / (ratio > 0 ? ratio : 1));
    Application::reshape(width, height);
}

void pointer(int kind, int x, int y, int ageMs) {
    // A flick's speed comes from when the finger moved, not from when the page heard of it.
    Clock::setInputLag(ageMs);
    switch (kind) {
        case Press:
            touchPointer.showLanguageRow(languageRowShown(), rowScale);
            touchPointer.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
            break;
        case Drag: touchPointer.motion(x, y); break;
        case Release: touchPointer.mouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y); break;
        case Hover: touchPointer.passiveMotion(x, y); break;
        default: break;
    }
    Clock::setInputLag(0);
    showScene();
}

// A page is not ended by a key: of the viewer's keys, S and the scene keys do anything.
void key(unsigned char key) {
    if (key == 'S' || key == 's') Application::keyboard(key, 0, 0);
}

void special(int key) {
    switch (key) {
        case GLUT_KEY_LEFT:
        case GLUT_KEY_PAGE_UP: Application::stepScene(-1); break;
        case GLUT_KEY_RIGHT:
        case GLUT_KEY_PAGE_DOWN: Application::stepScene(1); break;
        default: return;
    }
    showScene();
}

void fragmentChanged() {
    char* fragment = addressFragment();
    const std::string name = fragment;
    std::free(fragment);
    if (Scene* scene = SceneManager::instance().current())
        if (scene->name() == name) return;
    FramePacer::input();
    SceneManager::instance().select(playlistIndex(name));
    showScene();
}

}  // namespace WebPage
