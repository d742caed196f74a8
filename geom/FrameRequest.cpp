#include "geom/FrameRequest.h"

namespace {
bool requested = false;  // raised by whatever is still moving during a frame
}  // namespace

namespace FrameRequest {

void raise() { requested = true; }

bool raised() { return requested; }

void clear() { requested = false; }

}  // namespace FrameRequest
