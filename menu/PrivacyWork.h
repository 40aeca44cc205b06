#pragma once

#include <string>

#include "menu/AccountName.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The boot consent panel. On the first start it holds the game at time scale 0 until the
// player accepts; once accepted (saved under "PrivacyPanel") later starts go straight to the
// splash.
class PrivacyWork : public engine::Component {
public:
    static constexpr const char* LoaderObjectName = "SceneLoaderObj";

    engine::Ref<engine::GameObject> EmptyObj;
    engine::Ref<engine::GameObject> PrivacyPannel;
    AccountName SelectedAccountName = AccountName::None;
    std::string PrivacyURL;

    PrivacyWork();

    void Awake() override;
    void Start() override;

    void AcceptPrivacy();
    void VisitWeb();
};

}  // namespace game
