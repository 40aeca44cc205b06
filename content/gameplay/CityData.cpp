/*
 * Looks up the CityData component in the runtime and returns its layout without sharing ownership.
 */
#include "content/gameplay/CityData.h"

#include "platform/runtime/Runtime.h"

namespace content {

const CityLayout* CityData::Find(engine::Runtime& runtime) {
    const CityData* data = runtime.FindObjectOfType<CityData>();
    return data != nullptr ? data->layout.get() : nullptr;
}

}  // namespace content
