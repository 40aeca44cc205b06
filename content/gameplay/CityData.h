#pragma once

#include <memory>

#include "content/city/CityLayout.h"
#include "platform/runtime/Component.h"

namespace engine {
class Runtime;
}

namespace content {

// Keeps the city's layout for as long as the gameplay scene lives: where the landmarks,
// rings, routes and places are. Missions, city life and the autopilot (which looks at the
// city as a player looks at the map) read it.
class CityData : public engine::Component {
public:
    std::shared_ptr<const CityLayout> layout;

    // The layout of the loaded gameplay scene, or null.
    static const CityLayout* Find(engine::Runtime& runtime);
};

}  // namespace content
