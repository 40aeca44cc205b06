#include "missions/DestroyGameObject.h"

namespace game {

DestroyGameObject::DestroyGameObject() {
    Bind("DestroyCar", &DestroyGameObject::DestroyCar);
    Bind("DestroyWithMoreDelay", &DestroyGameObject::DestroyWithMoreDelay);
    Bind("DestroyOnStart", &DestroyGameObject::DestroyOnStart);
    Bind("DestroyObj", &DestroyGameObject::DestroyObj);
    Bind("DestroyWithDelay", &DestroyGameObject::DestroyWithDelay);
    Bind("DestroyWithMoreDelay2", &DestroyGameObject::DestroyWithMoreDelay2);
    Bind("CheckLevel", &DestroyGameObject::CheckLevel);
    Bind("CheckCarStatus", &DestroyGameObject::CheckCarStatus);
}

// Built with the mission flow.
void DestroyGameObject::Start() {}
void DestroyGameObject::DestroyCar() {}
void DestroyGameObject::DestroyWithMoreDelay() {}
void DestroyGameObject::DestroyOnStart() {}
void DestroyGameObject::DestroyObj() {}
void DestroyGameObject::DestroyWithDelay() {}
void DestroyGameObject::DestroyWithMoreDelay2() {}
void DestroyGameObject::CheckLevel() {}
void DestroyGameObject::CheckCarStatus() {}

}  // namespace game
