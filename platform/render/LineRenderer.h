#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Vector3.h"

namespace engine {

// View: the ribbon turns to face the camera (the rope, beams). TransformZ: it lies across
// the object's forward axis (a route painted flat on the ground by an object facing up).
enum class LineAlignment { View, TransformZ };

// A line through any number of points, drawn as a ribbon whose width and colour run from
// the start values to the end values.
class LineRenderer : public Component {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::shared_ptr<Material> material;  // none: unlit in the line colours
    bool useWorldSpace = true;           // false: points are in the object's space
    bool loop = false;
    LineAlignment alignment = LineAlignment::View;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    // An index outside the line logs and changes nothing.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces the points (the count follows).
    void SetPositions(const std::vector<Vector3>& points);
    const std::vector<Vector3>& positions() const { return positions_; }
    // A point in world space, whatever useWorldSpace says.
    Vector3 WorldPosition(int index) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions_{Vector3::zero(), Vector3::forward()};
};

}  // namespace engine
