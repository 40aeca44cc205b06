#pragma once

#include <memory>
#include <string>

namespace engine {

// A picture a camera draws into (the minimap and the big map); the interface shows it
// like any other picture. The renderer owns the GPU side and sizes it to width x height.
class RenderTexture {
public:
    RenderTexture(int width, int height);

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    void SetSize(int width, int height);

private:
    int width_;
    int height_;
};

}  // namespace engine
