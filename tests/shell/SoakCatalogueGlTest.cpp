// Soak: every scene of the catalogue in one playlist, driven by a seeded
// random stream of real pointer events, keys, language switches and clock steps through the
// application's own callbacks. After every frame the GL state must be as the
// viewer expects it, and no drawn vertex, normal or colour may be NaN or
// infinite. A second round then watches the process's resident memory, which
// must stay flat. A failure names its seed and frame, so it replays.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "shell/Application.h"
#include "kiosk/Kiosk.h"
#include "texts/VisitorTexts.h"
#include "shell/PointerRouter.h"
#include "geom/Clock.h"
#include "overlay/Overlay.h"
#include "overlay/OverlayScale.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "support/GlTestSupport.h"

namespace {

// The memory round, after the first: a short warm-up over every scene, then
// framesPerScene frames of each, with a click on the middle of the window (where
// the models lie) every few frames. It draws without feedback, since Mesa keeps
// about half a megabyte for every frame drawn in feedback mode (as for every
// selection pass); the first round's share stays out of the count.
constexpr int warmUpFramesPerScene = 20;
constexpr int framesPerModelClick = 4;
// How far resident memory may rise above its level after the warm-up by the end of
// any scene's run. Measured over the eight seeds: at most 4 MB, the allocator's and
// the driver's caches settling; picking in selection mode raised it by 17 to 71 MB.
constexpr long memoryMarginKb = 6 * 1024;

// AddressSanitizer holds freed memory in its quarantine and allocates shadow
// memory as it goes, so the resident figure says nothing about the program's
// own; the sanitized tree skips the memory round.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentMemoryIsTheProgramsOwn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool residentMemoryIsTheProgramsOwn = false;
#else
constexpr bool residentMemoryIsTheProgramsOwn = true;
#endif
#else
constexpr bool residentMemoryIsTheProgramsOwn = true;
#endif

// A quarter of each scene's run under the sanitizers keeps every seed's pass over every scene
// within a two-core machine's time; the plain run soaks every frame.
constexpr int sanitizedFrameShare = residentMemoryIsTheProgramsOwn ? 1 : 4;

// This process's resident memory in kilobytes (VmRSS), or -1 when unknown.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

struct SoakCase {
    unsigned seed;
    int startTime;  // the frozen clock's first reading
    bool kiosk = false;  // input through the kiosk's callbacks, which go back to the start when idle
    int width = 320;     // a small window keeps the sanitized run short
    int height = 240;
    int framesPerScene = 160;
};

std::ostream& operator<<(std::ostream& out, const SoakCase& c) { return out << "seed " << c.seed; }

class Soak : public ::testing::TestWithParam<SoakCase> {
protected:
    void SetUp() override {
        SceneManager& manager = SceneManager::instance();
        manager.clearPlaylist();
        for (Scene* scene : manager.registered()) manager.addToPlaylist(scene->name());
        ASSERT_GT(manager.count(), 0);
        PointerRouter::reset();
        Clock::freeze(GetParam().startTime);
        frame_.reset(new TestFrame(width, height));
        Scene* first = manager.current();
        first->setupProjection(width, height);
        first->setupLighting();
        if (GetParam().kiosk) {
            kiosk_.reset(new Kiosk(2));
            kiosk_->reshape(width, height);
            kiosk_->begin();
        } else {
            Application::reshape(width, height);
        }
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth_);
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth_);
    }
    void TearDown() override {
        PointerRouter::reset();
        kiosk_.reset();
        OverlayScale::setPixelsPerUnit(1);
        frame_.reset();
        SceneManager::instance().clearPlaylist();
        restoreDefaultLanguage();
        Clock::release();
    }

    // GLUT-style coordinates (y down) of a random point, often on a widget.
    void randomPoint(int* x, int* y) {
        Scene* scene = SceneManager::instance().current();
        const auto& widgets = scene->overlay().widgets();
        if (rng_() % 3 && !widgets.empty()) {
            const Vector2 at = OverlayScale::toPixels(widgets[rng_() % widgets.size()]->position);
            *x = static_cast<int>(at.x) + static_cast<int>(rng_() % 41) - 20;
            *y = height - static_cast<int>(at.y) + static_cast<int>(rng_() % 41) - 20;
        } else {
            *x = static_cast<int>(rng_() % (width + 40)) - 20;
            *y = static_cast<int>(rng_() % (height + 40)) - 20;
        }
    }

    // Input through the kiosk when the case has one, otherwise as the viewer routes it.
    void passiveMotion(int x, int y) { kiosk_ ? kiosk_->passiveMotion(x, y) : PointerRouter::passiveMotion(x, y); }
    void motion(int x, int y) { kiosk_ ? kiosk_->motion(x, y) : PointerRouter::motion(x, y); }
    void mouse(int button, int state, int x, int y) {
        kiosk_ ? kiosk_->mouse(button, state, x, y) : PointerRouter::mouse(button, state, x, y);
    }
    void special(int key) { kiosk_ ? kiosk_->special(key) : Application::special(key, 0, 0); }
    void keyboard(unsigned char key) { kiosk_ ? kiosk_->keyboard(key) : Application::keyboard(key, 0, 0); }

    // One burst of input between two frames.
    void randomInput() {
        int x = 0, y = 0;
        switch (rng_() % 10) {
            case 0:
            case 1:
                randomPoint(&x, &y);
                passiveMotion(x, y);
                break;
            case 2:
            case 3: {  // a press, a drag of random speed and length, a release
                randomPoint(&x, &y);
                passiveMotion(x, y);
                mouse(static_cast<int>(rng_() % 3), GLUT_DOWN, x, y);
                const int steps = static_cast<int>(rng_() % 12);
                const int speed = 1 + static_cast<int>(rng_() % 60);  // pixels per step
                const double angle = (rng_() % 628) / 100.0;
                for (int i = 0; i < steps; ++i) {
                    Clock::advance(static_cast<int>(rng_() % 40));
                    x += static_cast<int>(speed * std::cos(angle));
                    y += static_cast<int>(speed * std::sin(angle));
                    motion(x, y);
                }
                Clock::advance(static_cast<int>(rng_() % 3 ? rng_() % 20 : rng_() % 300));
                mouse(0, GLUT_UP, x, y);
                break;
            }
            case 4: {
                const int keys[] = {GLUT_KEY_LEFT, GLUT_KEY_RIGHT, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN,
                                    GLUT_KEY_UP,   GLUT_KEY_HOME,  GLUT_KEY_F5,   GLUT_KEY_F1};
                special(keys[rng_() % (kiosk_ ? 8 : 7)]);
                break;
            }
            case 5: {
                const unsigned char keys[] = {'s', 'S', 'a', ' ', '1', 27};
                keyboard(keys[rng_() % (kiosk_ ? 6 : 5)]);  // Escape ends the viewer, not the kiosk
                break;
            }
            case 6:  // now and then a long pause, as when nobody is in the hall
                Clock::advance(rng_() % 8 == 0 ? static_cast<int>(rng_() % 3600000) : static_cast<int>(rng_() % 500));
                break;
            case 7:  // another language, as a visitor or the page picks one
                setVisitorLanguage(languageAt(static_cast<int>(rng_() % languageCount)).language);
                break;
            default:
                break;
        }
        Clock::advance(static_cast<int>(rng_() % 34));
        if (kiosk_ && kiosk_->tick()) ++returns_;
    }

    // A click at a random point of the middle half of the window, where the models lie.
    void clickOnModel() {
        const int x = width / 4 + static_cast<int>(rng_() % (width / 2));
        const int y = height / 4 + static_cast<int>(rng_() % (height / 2));
        PointerRouter::passiveMotion(x, y);
        PointerRouter::mouse(0, GLUT_DOWN, x, y);
        Clock::advance(static_cast<int>(rng_() % 40));
        PointerRouter::mouse(0, GLUT_UP, x, y);
    }

    // Draws one frame, through feedback on every other frame so that every
    // value sent to OpenGL is seen; returns a description of what went wrong.
    std::string drawAndCheck(bool feedback) {
        std::ostringstream problems;
        // Mesa 22.3 crashes replaying, in feedback or selection mode, a display
        // list that holds a quad strip followed by a polygon, as the wheel
        // scene's striped band does; the band itself is checked in the plain
        // band scene, and the wheels are drawn the same way in every frame.
        if (SceneManager::instance().current()->name() == "Moebius2") feedback = false;
        if (feedback) {
            glFeedbackBuffer(static_cast<GLsizei>(buffer_.size()), GL_3D_COLOR, buffer_.data());
            glRenderMode(GL_FEEDBACK);
        }
        Application::drawFrame();
        glFinish();  // as the viewer's buffer swap ends each frame
        if (feedback) {
            const GLint used = glRenderMode(GL_RENDER);
            if (used < 0) problems << "feedback buffer overflowed; ";
            for (GLint i = 0; i < used; ++i)
                if (!std::isfinite(buffer_[i])) {
                    problems << "non-finite value in feedback at " << i << "; ";
                    break;
                }
        }
        if (const unsigned e = firstGlError()) problems << "GL error 0x" << std::hex << e << std::dec << "; ";
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        if (depth != modelviewDepth_) problems << "model-view stack depth " << depth << "; ";
        glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
        if (depth != projectionDepth_) problems << "projection stack depth " << depth << "; ";
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        if (mode != GL_MODELVIEW) problems << "matrix mode left at 0x" << std::hex << mode << std::dec << "; ";
        const struct {
            GLenum capability;
            bool on;
            const char* name;
        } standard[] = {{GL_LIGHTING, true, "lighting"},       {GL_DEPTH_TEST, true, "depth test"},
                        {GL_BLEND, false, "blending"},         {GL_LIGHT0, true, "light 0"},
                        {GL_LIGHT4, false, "light 4"},         {GL_COLOR_MATERIAL, false, "colour material"},
                        {GL_TEXTURE_2D, false, "2D texture"}};
        for (const auto& s : standard)
            if ((glIsEnabled(s.capability) == GL_TRUE) != s.on) problems << s.name << (s.on ? " off; " : " on; ");
        GLfloat lineWidth = 0;
        glGetFloatv(GL_LINE_WIDTH, &lineWidth);
        if (lineWidth != 1) problems << "line width " << lineWidth << "; ";
        GLboolean depthMask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        if (!depthMask) problems << "depth mask off; ";
        return problems.str();
    }

    std::mt19937 rng_{GetParam().seed};
    std::unique_ptr<TestFrame> frame_;
    std::unique_ptr<Kiosk> kiosk_;
    int returns_ = 0;  // the kiosk's returns to the start
    const int width = GetParam().width;
    const int height = GetParam().height;
    std::vector<GLfloat> buffer_ = std::vector<GLfloat>(1 << 23);
    GLint modelviewDepth_ = 0;
    GLint projectionDepth_ = 0;
};

TEST_P(Soak, EveryFrameLeavesTheStandardStateAndMemoryStaysFlat) {
    SceneManager& manager = SceneManager::instance();
    int frame = 0;
    // Each scene in turn for a number of frames; the input may step to other scenes.
    auto run = [&](int s, int frames, bool watchingMemory) {
        manager.select(s);
        for (int f = 0; f < frames; ++f, ++frame) {
            randomInput();
            if (watchingMemory && f % framesPerModelClick == 0) clickOnModel();
            const std::string problems = drawAndCheck(!watchingMemory && frame % 2 == 0);
            ASSERT_TRUE(problems.empty()) << "seed " << GetParam().seed << ", frame " << frame << ", scene "
                                          << manager.current()->name() << ": " << problems;
        }
    };
    for (int s = 0; s < manager.count(); ++s) {
        // The kiosk's cases are short already and need their pauses for its returns to the start.
        run(s, GetParam().kiosk ? GetParam().framesPerScene : GetParam().framesPerScene / sanitizedFrameShare, false);
        if (HasFatalFailure()) return;
    }

    if (GetParam().kiosk) {
        EXPECT_GT(returns_, 0) << "the long pauses should have sent the kiosk back to the start";
        return;  // the memory round is the viewer's
    }
    if (!residentMemoryIsTheProgramsOwn) return;
    for (int s = 0; s < manager.count(); ++s) {
        run(s, warmUpFramesPerScene, true);
        if (HasFatalFailure()) return;
    }
    // Each language's label once: its picture and texture are kept from their first showing on.
    for (int s = 0; s < manager.count(); ++s) {
        if (manager.sceneAt(s)->name() != "KleinBottle4") continue;
        for (int k = 0; k < languageCount; ++k) {
            setVisitorLanguage(languageAt(k).language);
            run(s, 1, true);
            if (HasFatalFailure()) return;
        }
    }
    const long warm = residentKb();
    ASSERT_GT(warm, 0) << "no resident memory figure in /proc/self/status";
    std::ostringstream growths;  // after each scene, for the failure message
    for (int s = 0; s < manager.count(); ++s) {
        const std::string name = manager.sceneAt(s)->name();
        run(s, GetParam().framesPerScene, true);
        if (HasFatalFailure()) return;
        const long growth = residentKb() - warm;
        growths << name << " " << growth / 1024.0 << " MB; ";
        EXPECT_LE(growth, memoryMarginKb) << "seed " << GetParam().seed << ": resident memory rose by "
                                          << growth / 1024.0 << " MB by the end of the run of " << name
                                          << " (after each run: " << growths.str() << ")";
    }
}

// Eight seeds of 16 x (160 + 20 + 160) frames: 43,520 frames in all (5,120 in
// the sanitized tree). The last two start just before the int clock wraps, so
// their animations run across it.
INSTANTIATE_TEST_SUITE_P(Seeds, Soak,
                         ::testing::Values(SoakCase{1, 0}, SoakCase{2, 1000}, SoakCase{3, 50000},
                                           SoakCase{4, 123456}, SoakCase{5, 3600000}, SoakCase{6, 86400000},
                                           SoakCase{7, 2147483647 - 4000}, SoakCase{8, 2147483647 - 90000}));

// The kiosk at its smallest screen and at a hall's 1920 x 1080, its clock running across the wrap;
// fewer frames at the large size, whose frames cost most in the sanitized run.
INSTANTIATE_TEST_SUITE_P(Kiosk, Soak,
                         ::testing::Values(SoakCase{11, 2147483647 - 20000, true, 640, 480, 60},
                                           SoakCase{12, 777, true, 1920, 1080, 16}));

}  // namespace
