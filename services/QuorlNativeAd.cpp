/*
 * Shows a native advert on objects in the scene. Start checks the platform, initialises network 0
 * if needed and requests one advert; the answer comes back through callbacks, which copy its
 * texts, pictures and rating onto the linked labels and renderers. Label and renderer links may be
 * empty, and those parts are then skipped. Materials are cloned before being changed, so other
 * objects using the same material keep their look.
 */
#include "services/QuorlNativeAd.h"

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdServices.h"
#include "platform/services/PlatformInfo.h"
#include "platform/ui/Text.h"
#include "services/AdIds.h"

namespace game {
namespace {

// The picture on a mesh: its material's main texture, and its glow.
void Paint(engine::Renderer* renderer, engine::Color picture) {
    if (renderer == nullptr) {
        return;
    }
    std::shared_ptr<engine::Material> m = renderer->material();
    // A renderer without a material gets a new one, so the picture can be shown either way.
    m = m ? m->Clone() : std::make_shared<engine::Material>("NativeAd");
    m->mainTexture = engine::Texture2D::Solid(picture);
    m->emission = picture;
    renderer->SetMaterial(m);
}

}  // namespace

void QuorlNativeAd::Start() {
    const auto* platform = runtime().FindService<engine::PlatformInfo>();
    auto* ads = runtime().FindService<engine::AdServices>();
    if (platform == nullptr || !platform->isPhone() || ads == nullptr) {
        return;  // networks are asked only on a phone build
    }
    // Default identifiers stand in when the scene has no AdIds object. The local must outlive the
    // reference below, which may point to it.
    const AdIds ids;
    const AdIds& source = AdIds::_instance != nullptr ? *AdIds::_instance : ids;
    engine::AdNetwork& quorl = ads->network(0);
    // The network is shared with other users of the ad services, so it may already be running and
    // is then left as it is.
    if (!quorl.initialized()) {
        quorl.Initialize({source.QuorlAppId});
    }
    RequestNativeAd();
}

void QuorlNativeAd::RequestNativeAd() {
    auto* ads = runtime().FindService<engine::AdServices>();
    if (ads == nullptr) {
        return;
    }
    // The identifier is held as a string of its own, since the fallback AdIds is a temporary that
    // is gone after this statement.
    const std::string unit =
        AdIds::_instance != nullptr ? AdIds::_instance->QuorlNativeId : AdIds().QuorlNativeId;
    // The billboard may be gone by the time the advert arrives.
    engine::Ref<QuorlNativeAd> self(this);
    // Ref lets each callback test whether the component still exists; a raw this pointer could
    // dangle by then.
    ads->network(0).RequestNativeAd(
        unit,
        [self](const engine::NativeAd& ad) {
            if (QuorlNativeAd* b = self.get()) {
                b->HandleNativeAdLoaded(ad);
            }
        },
        [self](const std::string& message) {
            if (QuorlNativeAd* b = self.get()) {
                b->HandleNativeAdFailedToLoad(message);
            }
        });
}

void QuorlNativeAd::HandleNativeAdLoaded(const engine::NativeAd& ad) {
    ad_ = ad;
    unifiedNativeAdLoaded = true;
    if (Title) {
        Title->text = ad.headline;
    }
    Paint(IconRenderer.get(), ad.icon);
    if (ButtonTitle) {
        ButtonTitle->text = ad.callToAction;
    }
    SetStars(ad.starRating);
    if (Store) {
        Store->text = ad.store;
    }
    // Only the first picture of the advert is used, on the first linked object; Paint itself copes
    // with an object that has no renderer.
    if (!ArrayTexture.empty() && ArrayTexture[0] && !ad.images.empty()) {
        Paint(ArrayTexture[0]->GetComponent<engine::Renderer>(), ad.images[0]);
    }
    images_ = ArrayTexture;
}

// A failed request leaves the labels and pictures as they were, and the message is logged only
// with isDebug set.
void QuorlNativeAd::HandleNativeAdFailedToLoad(const std::string& message) {
    if (isDebug) {
        engine::Log::Info("ADS", "Native ad failed to load: " + message);
    }
}

void QuorlNativeAd::SetStars(double num) {
    for (size_t i = 0; i < Stars.size(); ++i) {
        engine::Renderer* star = Stars[i].get();
        if (star == nullptr) {
            continue;
        }
        // Written as a negation so that a NaN rating counts as no rating too; a plain num <= 0.0
        // would let it through.
        if (!(num > 0.0)) {
            star->gameObject()->SetActive(false);
            continue;
        }
        // An earlier advert without a rating may have hidden this star, so it is switched on again
        // before being coloured.
        star->gameObject()->SetActive(true);
        std::shared_ptr<engine::Material> m = star->material();
        // Each star gets its own clone; writing to a shared material would give all stars the
        // colour of the last one.
        m = m ? m->Clone() : std::make_shared<engine::Material>("Star");
        m->color = static_cast<double>(i) <= num ? StarActiveColor : StarInactiveColor;
        star->SetMaterial(m);
    }
}

}  // namespace game
