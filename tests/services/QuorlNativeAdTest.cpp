/*
 * Builds a billboard with icon, picture, title and five stars, and checks that one frame fills it
 * when network 0 has an advert and leaves its title alone when no network does.
 */
#include "services/QuorlNativeAd.h"

#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

namespace game {
namespace {

class QuorlNativeAdTest : public ServicesFixture {
protected:
    QuorlNativeAd* Billboard() {
        engine::GameObject* root = runtime.CreateObject("Billboard");
        auto* ad = root->AddComponent<QuorlNativeAd>();
        ad->IconRenderer =
            runtime.CreateObject("Icon", root->transform())->AddComponent<engine::MeshRenderer>();
        ad->ArrayTexture = {runtime.CreateObject("Picture", root->transform())};
        ad->ArrayTexture[0]->AddComponent<engine::MeshRenderer>();
        ad->Title = runtime.CreateObject("Title", root->transform())->AddComponent<engine::Text>();
        // A marker text: if it is still there after the frame, the title was not filled in.
        ad->Title->text = "scene look";
        for (int i = 0; i < 5; ++i) {
            ad->Stars.push_back(runtime.CreateObject("Star", root->transform())
                                    ->AddComponent<engine::MeshRenderer>());
        }
        // All parts are attached before this frame, so the advert finds them when it arrives.
        runtime.Frame(kFrame);
        return ad;
    }
    bool Lit(const QuorlNativeAd* ad, size_t i) const {
        return ad->Stars[i]->material()->color == ad->StarActiveColor;
    }
};

TEST_F(QuorlNativeAdTest, ALoadedAdvertFillsTheBillboard) {
    Start("android", "", {1.0f, 0.0f, 0.0f, 0.0f});
    QuorlNativeAd* ad = Billboard();
    ASSERT_TRUE(ad->unifiedNativeAdLoaded);
    EXPECT_EQ(ad->Title->text, ad->nativeAd().headline);
    ASSERT_NE(ad->IconRenderer->material(), nullptr);
    EXPECT_NE(ad->IconRenderer->material()->mainTexture, nullptr);
    EXPECT_EQ(ad->imageObjects().size(), 1u);

    ad->SetStars(3.0);
    for (size_t i = 0; i < 5; ++i) {
        // Index 3 is included, so a rating of 3.0 lights four stars and leaves the last one unlit.
        EXPECT_EQ(Lit(ad, i), i <= 3) << i;
    }
    // A rating of zero hides the star objects instead of dimming them.
    ad->SetStars(0.0);
    for (const auto& star : ad->Stars) {
        EXPECT_FALSE(star->gameObject()->activeSelf());
    }
}

TEST_F(QuorlNativeAdTest, WithoutAnAdvertTheBillboardKeepsItsSceneLook) {
    for (const char* platform : {"android", "desktop"}) {
        SCOPED_TRACE(platform);
        if (ads == nullptr) {
            Start(platform, "", {0.0f, 0.0f, 0.0f, 0.0f});
        } else {
            // Start has already run in the first pass, so the platform is switched on the
            // installed service.
            runtime.Service<engine::PlatformInfo>().platform = engine::RuntimePlatform::Desktop;
        }
        QuorlNativeAd* ad = Billboard();
        EXPECT_FALSE(ad->unifiedNativeAdLoaded);
        EXPECT_EQ(ad->Title->text, "scene look");
    }
}

}  // namespace
}  // namespace game
