// A GL context with no window and no X server: EGL on Mesa's surfaceless
// platform, current on this thread for the rest of the process. The still
// tool's ES 2 build renders through one; the comparison of the back ends opens
// a desktop-GL one for the fixed-function reference.
#pragma once

#include <string>

namespace EglContext {

enum class Api { OpenGlEs2, DesktopGl };

/// Opens and makes current a context of the API; false and a one-line reason when
/// EGL, the platform or the API is missing.
bool open(Api api, std::string* why);

}  // namespace EglContext
