#include "platform/render/gl/FontLibrary.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/runtime/Log.h"

namespace engine {

struct FontLibrary::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
};

namespace {

constexpr const char* kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                   "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

FontLibrary::FontLibrary() = default;
FontLibrary::~FontLibrary() = default;

std::vector<std::string> FontLibrary::DefaultDirectories() {
    std::vector<std::string> dirs;
    if (const char* dir = std::getenv("GLACIVAR_FONT_DIR"); dir != nullptr && *dir != '\0') {
        dirs.emplace_back(dir);
    }
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    return dirs;
}

bool FontLibrary::Load(const std::vector<std::string>& directories) {
    for (const std::string& dir : directories) {
        for (int i = 0; i < 4; ++i) {
            auto face = std::make_unique<Face>();
            if (!ReadFile(dir + "/" + kFiles[i], face->data) ||
                stbtt_InitFont(&face->info, face->data.data(),
                               stbtt_GetFontOffsetForIndex(face->data.data(), 0)) == 0) {
                if (i == 0) {
                    break;
                }
                continue;
            }
            stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
            faces_[i] = std::move(face);
        }
        if (faces_[0] != nullptr) {
            Log::Info("RENDER", "interface font from " + dir);
            return true;
        }
    }
    Log::Warning("RENDER",
                 "no interface font found (install fonts-dejavu-core or set "
                 "GLACIVAR_FONT_DIR); texts are not drawn");
    return false;
}

int FontLibrary::FaceFor(FontStyle style) const {
    const int wanted = static_cast<int>(style);
    return faces_[wanted] != nullptr ? wanted : 0;
}

FontLibrary::Metrics FontLibrary::MetricsAt(int face, float pixelSize) const {
    const Face& f = *faces_[face];
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, pixelSize);
    Metrics m;
    m.ascent = static_cast<float>(f.ascent) * scale;
    m.descent = -static_cast<float>(f.descent) * scale;
    m.lineHeight = static_cast<float>(f.ascent - f.descent + f.lineGap) * scale;
    return m;
}

float FontLibrary::Advance(int face, float pixelSize, uint32_t previous, uint32_t codepoint) const {
    const Face& f = *faces_[face];
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, pixelSize);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(codepoint), &advance, &bearing);
    int kern = 0;
    if (previous != 0) {
        kern = stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(previous),
                                             static_cast<int>(codepoint));
    }
    return static_cast<float>(advance + kern) * scale;
}

FontLibrary::Bitmap FontLibrary::Rasterise(int face, float pixelSize, uint32_t codepoint,
                                           std::vector<uint8_t>& pixels) const {
    const Face& f = *faces_[face];
    const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1,
                                &y1);
    Bitmap b;
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.xOffset = x0;
    b.yOffset = y0;
    if (b.width <= 0 || b.height <= 0) {
        b.width = b.height = 0;
        pixels.clear();
        return b;
    }
    pixels.assign(static_cast<size_t>(b.width) * static_cast<size_t>(b.height), 0);
    stbtt_MakeCodepointBitmap(&f.info, pixels.data(), b.width, b.height, b.width, scale, scale,
                              static_cast<int>(codepoint));
    return b;
}

}  // namespace engine
