#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/GpuTextureCache.h"
#include "platform/render/gl/RenderStats.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/ViewKey.h"

namespace engine {

class Runtime;
class RenderWorld;
class Renderer;
struct QualityLevel;
class RenderSettings;

// Draws the meshes of the scene for one camera: the sun's shadow picture, the clear or the
// sky, opaque meshes batched by material and mesh (one instanced draw per batch), then the
// see-through ones from far to near.
class SceneRenderer {
public:
    bool Init(const GlApi& gl, GpuMeshCache& meshes, GpuTextureCache& textures);
    void Release();

    // Placement and bounds of every renderer, once a frame before any camera draws.
    void GatherFrame(const RenderWorld& world);

    // Renders the sun's shadows for this view (before its target is bound). Returns
    // whether the view gets shadows.
    bool PrepareShadows(const CameraView& view, const RenderWorld& world,
                        const QualityLevel& quality, bool allowShadows, RenderStats& stats);
    // The clear (or the sky) and every mesh, into the bound target.
    void Draw(const CameraView& view, const RenderWorld& world, const RenderSettings& settings,
              const QualityLevel& quality, bool shadows, RenderStats& stats);
    // Writes into `key` everything Draw without shadows would read for this view: the
    // camera, the light and sky, and each mesh it would draw with its placement and material.
    void DescribeView(const CameraView& view, const RenderWorld& world,
                      const RenderSettings& settings, const QualityLevel& quality, ViewKey& key);

private:
    struct Instance {
        Renderer* renderer;
        Matrix4x4 model;
        Vector3 center;  // world bounds sphere
        float radius;
    };
    struct DrawItem {
        const GpuMesh* mesh;
        const Material* material;
        uint32_t indexStart;
        uint32_t indexCount;
        uint32_t instance;
        float depth;
        bool receiveShadows;
        uint8_t variant;
    };
    struct MeshUniforms {
        GLint viewProjection, color, mainTex, texTransform, smoothness, emission, rimColor,
            rimPower, lightDir, lightColor, skyColor, groundColor, ambient, receiveShadows,
            shadowMap, shadowMatrix, shadowStrength, shadowTaps, shadowTexel, shadowNormalOffset,
            cameraPos, fogColor, fogRange, fogFromSky, skyTop, skyHorizon, skyGround;
    };
    // One compiled combination of shading, texture, shadows and fog.
    struct Variant {
        GlProgram program;
        MeshUniforms u{};
        bool tried = false;
    };
    // What every mesh program of one camera's pass is told.
    struct FrameState {
        Matrix4x4 viewProjection;
        Vector3 lightDir;
        Color lightColor;
        Color skyColor;
        Color groundColor;
        float ambient = 1.0f;
        float shadowStrength = 0.0f;
        int shadowTaps = 1;
        Vector3 cameraPos;
        Color fogColor;
        float fogStart = 0.0f;
        float fogEnd = 1.0f;
        bool fogFromSky = false;
        Color skyTop, skyHorizon, skyGround;
        bool shadows = false;
        bool fog = false;
    };
    static constexpr int kVariantCount = 3 * 2 * 2 * 2;

    static int VariantIndex(const Material& m, bool shadows, bool fog);
    Variant* UseVariant(int index);
    void DrawSky(const CameraView& view, const RenderSettings& settings);
    void ClearTarget(const CameraView& view);
    // Sorts (when asked), uploads the placements and draws; depthOnly keeps the bound
    // program and applies no material.
    void DrawBatches(std::vector<DrawItem>& items, bool sortByState, RenderStats& stats,
                     bool depthOnly = false);
    // Draws items whose placements are already uploaded in this order.
    void IssueBatches(const std::vector<DrawItem>& items, bool sortByState, bool depthOnly,
                      RenderStats& stats);
    void ApplyMaterial(const Variant& v, const Material& m);
    void CollectItems(const CameraView& view, bool shadows);
    void DescribeItem(const DrawItem& item, ViewKey& key) const;
    void UpdateSkyGradient(const RenderSettings& settings);

    const GlApi* gl_ = nullptr;
    GpuMeshCache* meshes_ = nullptr;
    GpuTextureCache* textures_ = nullptr;
    std::array<Variant, kVariantCount> variants_;
    GlProgram depthProgram_;
    GlProgram prepassProgram_;
    GlProgram skyProgram_;
    GLuint emptyVao_ = 0;
    GLuint skyGradient_ = 0;
    Color skyKey_[3] = {Color::clear(), Color::clear(), Color::clear()};
    ShadowMap shadow_;
    Material defaultMaterial_{"Default", Color{0.7f, 0.7f, 0.72f, 1.0f}};
    FrameState frame_;
    int currentVariant_ = -1;
    GLint depthViewProjection_ = -1;
    GLint prepassViewProjection_ = -1;
    GLint skyInverseViewProjection_ = -1;
    GLint skyGradientSampler_ = -1;

    std::vector<Instance> instances_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<DrawItem> casters_;
    std::vector<float> instanceData_;
    const Material* lastMaterial_ = nullptr;
    bool lastReceive_ = true;
    bool casterCulling_ = false;  // the shadow pass culls the current batch's front faces
};

}  // namespace engine
