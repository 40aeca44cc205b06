// Looks at the generated city: builds it with a sky, a sun and a free camera and writes one
// picture per shot. Runs under xvfb-run (software OpenGL) like the game's screenshots.
//
//   glacivar_city_preview [--size WxH] [--quality 0|1|2] [--far F] SHOTS...
//
// Each shot is one argument of comma-separated fields:
//   FILE.png,x,y,z,yaw,pitch          the camera at (x, y, z) turned by yaw and pitch (degrees)
//   FILE.png,@place,back,up,turn,pitch  behind a named place of the layout, looking along it
//   FILE.png,map,x,z,size             the map picture seen from above, as the map cameras do
//   FILE.png,prop,Name,distance,height  in front of the first prop of that name, looking at it
// With --sheet FILE.png every shot also goes, at half size, into one picture of two columns.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/WindowLoop.h"
#include "content/ContentData.h"
#include "content/city/CityBuilder.h"
#include "core/GameLayers.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/PngWriter.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace {

// Empty fields between commas are kept, so later fields hold their positions: "a.png,map,,5" gives
// four parts, the third empty. An empty argument gives no parts.
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ',')) {
        out.push_back(part);
    }
    return out;
}

// A field that is left out, or does not start with a number, reads as 0, so a shot may stop early:
// "a.png,@place,8" has height, turn and pitch 0.
float F(const std::vector<std::string>& v, size_t i) {
    return i < v.size() ? std::strtof(v[i].c_str(), nullptr) : 0.0f;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1280, height = 720, quality = 2;
    float far = 150.0f;
    std::vector<std::string> shots;
    std::string sheetPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            // A number that does not parse keeps its default: "800" alone gives 800x720.
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else if (a == "--quality" && i + 1 < argc) {
            quality = std::atoi(argv[++i]);
        } else if (a == "--sheet" && i + 1 < argc) {
            sheetPath = argv[++i];
        } else if (a == "--far" && i + 1 < argc) {
            far = std::strtof(argv[++i], nullptr);
        } else {
            // Shots are only collected here, so options may stand before, between or after them
            // and still apply to all.
            shots.push_back(a);
        }
    }
    engine::Runtime rt;
    rt.AddService<engine::PhysicsWorld>();
    rt.AddService<engine::NavMesh>();
    app::WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.resizable = false;
    options.requireDisplay = false;
    options.hidden = true;
    std::string error;
    auto window = app::GameWindow::Open(rt, options, &error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    engine::QualitySettings::Of(rt).SetQualityLevel(quality);
    const content::CityLayout city = content::BuildCity(rt, content::DataFile("city.json"));
    engine::GameObject* eye = rt.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->farClipPlane = far;
    // Every layer except the map plane; the map shots below turn this round and see that layer
    // alone.
    camera->cullingMask = ~(1u << game::layers::MapPlane);
    rt.Frame(1.0f / 60.0f);

    // Halves round down, so with an odd size the last column or row of pixels is left out of the
    // sheet.
    const int cw = width / 2, ch = height / 2;
    // Two cells a row, rounded up: 3 shots make (3 + 1) / 2 = 2 rows. Shots that are skipped later
    // are counted too, so cells at the end can stay empty.
    const int rows = (static_cast<int>(shots.size()) + 1) / 2;
    std::vector<uint8_t> sheet(static_cast<size_t>(cw) * 2 * static_cast<size_t>(ch * rows) * 4, 0);
    int index = 0;
    for (const std::string& shot : shots) {
        const std::vector<std::string> f = Split(shot);
        if (f.size() < 2) {
            continue;
        }
        // All shots share one camera, so what a map shot changed is put back first; otherwise the
        // next shot would be orthographic and see only the map plane.
        camera->orthographic = false;
        camera->cullingMask = ~(1u << game::layers::MapPlane);
        camera->farClipPlane = far;
        if (f[1] == "map") {
            camera->orthographic = true;
            // The shot gives the full size and the camera gets half of it: 400 becomes 200.
            camera->orthographicSize = F(f, 4) * 0.5f;
            camera->cullingMask = 1u << game::layers::MapPlane;
            camera->farClipPlane = 100.0f;
            // Ten units above the plane and pitched straight down, so the plane lies well inside
            // the far clip of 100.
            eye->transform()->SetPosition({F(f, 2), city.map.planeHeight + 10.0f, F(f, 3)});
            eye->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        } else if (f[1] == "prop" && f.size() > 2) {
            const content::Prop* found = nullptr;
            for (const content::Prop& p : city.props) {
                if (content::PropObjectName(p.kind) == f[2]) {
                    found = &p;
                    break;
                }
            }
            if (found == nullptr) {
                std::fprintf(stderr, "no prop %s\n", f[2].c_str());
                // No frame is drawn, and the index stays as it is, so the next shot takes this
                // cell of the sheet.
                continue;
            }
            // A throwaway place at the prop turns distance and height into an offset in the prop's
            // own directions: distance 6 and height 2 give (0, 2, 6), on the side it faces.
            const content::Place front{"", found->position, found->heading, {}};
            const engine::Vector3 at = front.Offset({0.0f, F(f, 4), F(f, 3)});
            eye->transform()->SetPosition(at);
            eye->transform()->LookAt(found->position + engine::Vector3{0.0f, 1.0f, 0.0f});
        } else if (f[1][0] == '@') {
            const content::Place* p = city.FindPlace(f[1].substr(1));
            if (p == nullptr) {
                std::fprintf(stderr, "no place %s\n", f[1].c_str());
                continue;
            }
            // The turn goes into the heading before the offset is worked out, so the camera
            // circles the place instead of turning on the spot, and still looks towards it.
            const float yaw = p->heading + F(f, 4);
            const content::Place view{p->name, p->position, yaw, {}};
            eye->transform()->SetPosition(view.Offset({0.0f, F(f, 3), -F(f, 2)}));
            eye->transform()->SetEulerAngles({F(f, 5), yaw, 0.0f});
        } else {
            // A shot names yaw before pitch while the angles take pitch first, hence field 5
            // before field 4.
            eye->transform()->SetPosition({F(f, 1), F(f, 2), F(f, 3)});
            eye->transform()->SetEulerAngles({F(f, 5), F(f, 4), 0.0f});
        }
        rt.Frame(1.0f / 60.0f);
        // A failed write is only reported; the shot still goes into the sheet and the exit code
        // stays 0.
        if (!window->SaveScreenshot(f[0])) {
            std::fprintf(stderr, "could not write %s\n", f[0].c_str());
        }
        std::vector<uint8_t> pixels;
        if (!sheetPath.empty() && window->renderer().ReadPixels(pixels)) {
            // At 1280x720 the shot with index 3 starts at (640, 360): second column, second row.
            const int ox = (index % 2) * cw, oy = (index / 2) * ch;
            for (int y = 0; y < ch; ++y) {
                for (int x = 0; x < cw; ++x) {
                    for (int c = 0; c < 4; ++c) {
                        int sum = 0;
                        // The four pixels of a 2x2 block: d / 2 picks the row and d % 2 the
                        // column. Their sum is at most 1020, so a quarter of it fits a byte.
                        for (int d = 0; d < 4; ++d) {
                            sum += pixels[((static_cast<size_t>(y * 2 + d / 2) * width) + x * 2 +
                                           d % 2) *
                                              4 +
                                          c];
                        }
                        sheet[((static_cast<size_t>(oy + y) * cw * 2) + ox + x) * 4 + c] =
                            c == 3 ? 255 : static_cast<uint8_t>(sum / 4);
                    }
                }
            }
        }
        ++index;
    }
    if (!sheetPath.empty()) {
        engine::PngWriter::Write(sheetPath, cw * 2, ch * rows, sheet);
    }
    return 0;
}
