/*
 * Builds the advertising objects: the identifiers on one object, and four cooperating components
 * together on another, which goes back to the caller.
 */
#include "services/AdsObjects.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "services/AdIds.h"
#include "services/AdsLoader.h"
#include "services/OnRewardedComplete.h"
#include "services/PushNotifications.h"
#include "services/UAnalytical.h"

namespace game {

engine::GameObject* CreateAdsObjects(engine::Runtime& runtime) {
    runtime.CreateObject("AdIds")->AddComponent<AdIds>();
    engine::GameObject* loader = runtime.CreateObject("AdsLoader");
    loader->AddComponent<UAnalytical>();
    loader->AddComponent<AdsLoader>();
    // A duplicate payer destroys its whole game object in Awake, so the three components beside it
    // go too.
    loader->AddComponent<OnRewardedComplete>();
    loader->AddComponent<PushNotifications>();
    return loader;
}

}  // namespace game
