#pragma once

#include <string>
#include <vector>

namespace engine {

class Runtime;

// What one quality level draws.
struct QualityLevel {
    std::string name;
    bool shadows = true;
    int shadowMapSize = 2048;      // texels on a side
    float shadowDistance = 90.0f;  // shadows are drawn this far from the camera
    int shadowSamples = 9;         // soft-shadow taps per pixel (1 is a hard edge)
    int blurSamples = 12;          // taps of the radial blur
    float particleShare = 1.0f;    // share of each system's particles that is drawn
    bool smoothEdges = false;      // a post pass that softens the stair steps of edges
    bool depthPrepass = false;     // opaque depth first, so each pixel is shaded once
};

// The engine's quality level: 0 "Low", 1 "Medium", 2 "High". It picks the shadow and the
// effect detail the renderer uses. One per runtime, created on first use.
class QualitySettings {
public:
    QualitySettings();

    static QualitySettings& Of(Runtime& runtime);

    int GetQualityLevel() const { return level_; }
    // Clamped to the levels there are, as the engine does.
    void SetQualityLevel(int level);
    int levelCount() const { return static_cast<int>(levels_.size()); }
    const std::vector<QualityLevel>& levels() const { return levels_; }
    const QualityLevel& current() const { return levels_[static_cast<size_t>(level_)]; }

private:
    std::vector<QualityLevel> levels_;
    int level_;
};

}  // namespace engine
