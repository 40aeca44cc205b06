#include "platform/ui/Image.h"

#include <cmath>

#include "platform/runtime/DumpWriter.h"
#include "platform/runtime/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float value) {
    fillAmount_ = std::isfinite(value) ? Mathf::Clamp01(value) : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || sprite.empty()) {
        return;
    }
    // The anchors collapse onto the lower one, so the size is the picture's whatever the
    // parent's size.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite.size);
}

void Image::DumpObjectFields(DumpWriter& out) const {
    if (type == ImageType::Filled || fillAmount_ != 1.0f) {
        out.Field("fill", fillAmount_);
    }
}

}  // namespace engine
