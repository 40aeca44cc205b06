#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Vector2.h"

namespace engine {

class Runtime;
class GameObject;
class Transform;
class Renderer;
class Camera;
class Light;
class LineRenderer;
class ParticleSystem;

// A picture the interface can show by name: a texture, or what a camera draws into.
struct Picture {
    std::shared_ptr<Texture2D> texture;
    std::shared_ptr<RenderTexture> target;
};

// What there is to draw: the renderers, cameras, lights, lines and particle systems that
// are active and enabled right now. Components join on OnEnable and leave on OnDisable, so
// the renderer never walks the scene graph. One per runtime, created on first use.
class RenderWorld {
public:
    static RenderWorld& Of(Runtime& runtime);
    static RenderWorld* Find(Runtime& runtime);

    const std::vector<Renderer*>& renderers() const { return renderers_; }
    // In the order they were enabled; the renderer sorts them by depth.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<LineRenderer*>& lines() const { return lines_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    // The brightest enabled directional light: the sun that casts the shadows.
    Light* sun() const;

    // Size of the screen in pixels. The window keeps it current; headless runs keep the
    // reference resolution, so screen-space maths gives the same answers everywhere.
    Vector2 screenSize{1920.0f, 1080.0f};

    // One shared mesh per primitive shape.
    std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    // A new object showing a primitive: a MeshFilter and a MeshRenderer with a plain
    // material of the given colour.
    GameObject* CreatePrimitive(Runtime& runtime, PrimitiveType type, std::string name,
                                Transform* parent = nullptr);

    // Pictures by name, as interface images name them. Setting a name again replaces it.
    void SetPicture(const std::string& name, std::shared_ptr<Texture2D> texture);
    void SetPicture(const std::string& name, std::shared_ptr<RenderTexture> target);
    void RemovePicture(std::string_view name);
    const Picture* FindPicture(std::string_view name) const;

    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(LineRenderer* l);
    void Remove(LineRenderer* l);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);

private:
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<LineRenderer*> lines_;
    std::vector<ParticleSystem*> particles_;
    std::array<std::shared_ptr<Mesh>, 7> primitives_;
    std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace engine
