#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace eng {

void LoggingHaptics::lightImpact() { log::info("haptics: light impact"); }
void LoggingHaptics::mediumImpact() { log::info("haptics: medium impact"); }
void LoggingHaptics::vibrate() { log::info("haptics: vibration"); }
void LoggingHaptics::vibrate(int milliseconds) { log::info("haptics: vibration of {} ms", milliseconds); }

}  // namespace eng
