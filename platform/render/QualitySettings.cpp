/*
 * Holds a fixed table of three detail levels and the index of the chosen one, starting at the
 * highest. The constructor and the clamp below keep that index within the table, which current()
 * relies on.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace engine {

QualitySettings::QualitySettings()
    : levels_{
          {"Low", false, 512, 0.0f, 1, 4, 0.5f, false, false},
          {"Medium", true, 1024, 60.0f, 1, 6, 0.75f, false, true},
          {"High", true, 2048, 90.0f, 4, 8, 1.0f, true, true},
      },
      level_(2) {}

QualitySettings& QualitySettings::Of(Runtime& runtime) {
    if (QualitySettings* q = runtime.FindService<QualitySettings>()) {
        return *q;
    }
    return runtime.AddService<QualitySettings>();
}

void QualitySettings::SetQualityLevel(int level) {
    // A request of 7 selects level 2, and -1 selects level 0.
    level_ = std::clamp(level, 0, levelCount() - 1);
}

}  // namespace engine
