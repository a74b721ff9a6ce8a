#include "platform/Headless.h"

namespace headless {
void UseSdlBackend() {}
}  // namespace headless
