#include <cmath>
#include <functional>

#include "tests/platform/ui/UiFixture.h"

namespace engine::testing {
namespace {

void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct Layout : UiFixture {
    // A 200x100 button kept 20 units from the bottom-right corner.
    RectTransform* Corner() {
        auto* rt = Widget("Corner", nullptr, {}, {200, 100})->GetComponent<RectTransform>();
        rt->SetAnchors({1, 0}, {1, 0});
        rt->SetPivot({1, 0});
        rt->SetAnchoredPosition({-20, 20});
        return rt;
    }
};

TEST_F(Layout, ScaleWithScreenSizeBlendsWidthAndHeight) {
    const struct {
        int w, h;
        float scale;
    } cases[] = {{1920, 1080, 1.0f},
                 {1280, 720, 2.0f / 3.0f},
                 {3840, 2160, 2.0f},
                 // Half-way in log space: the geometric mean of the two ratios.
                 {1280, 1024, std::sqrt((1280.0f / 1920.0f) * (1024.0f / 1080.0f))}};
    for (const auto& c : cases) {
        const Vector2 screen{static_cast<float>(c.w), static_cast<float>(c.h)};
        EXPECT_NEAR(canvas->ScaleFactorFor(screen), c.scale, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->SizeFor(screen).x * c.scale, screen.x, 1e-3f);
    }
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas->ScaleFactorFor({1280, 1024}), 1024.0f / 1080.0f, 1e-5f);
    canvas->uiScaleMode = ScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1.5f;
    EXPECT_EQ(canvas->ScaleFactorFor({1280, 1024}), 1.5f);
}

// Expand keeps the whole reference area on screen and grows the canvas along the longer
// side; Shrink covers the screen with it. Every window shape from 4:3 to 21:9.
TEST_F(Layout, ExpandKeepsTheReferenceAreaInsideEveryWindowShape) {
    const struct {
        int w, h;
        Vector2 expanded;  // the canvas size, in canvas units
    } cases[] = {{800, 600, {1920, 1440}},      {1024, 768, {1920, 1440}},
                 {1280, 720, {1920, 1080}},     {1920, 1080, {1920, 1080}},
                 {2560, 1080, {2560, 1080}},    {3440, 1440, {2580, 1080}},
                 {1080, 1920, {1920, 3413.33f}}};
    for (const auto& c : cases) {
        const Vector2 screen{static_cast<float>(c.w), static_cast<float>(c.h)};
        canvas->screenMatchMode = ScreenMatchMode::Expand;
        const Vector2 size = canvas->SizeFor(screen);
        EXPECT_NEAR(size.x, c.expanded.x, 0.5f) << c.w << "x" << c.h;
        EXPECT_NEAR(size.y, c.expanded.y, 0.5f) << c.w << "x" << c.h;
        canvas->screenMatchMode = ScreenMatchMode::Shrink;
        const Vector2 shrunk = canvas->SizeFor(screen);
        EXPECT_LE(shrunk.x, 1920.5f) << c.w << "x" << c.h;
        EXPECT_LE(shrunk.y, 1080.5f) << c.w << "x" << c.h;
        EXPECT_TRUE(std::fabs(shrunk.x - 1920) < 0.5f || std::fabs(shrunk.y - 1080) < 0.5f);
    }
}

TEST_F(Layout, AnchoredWidgetsFollowTheScreenSize) {
    RectTransform* corner = Corner();
    ExpectRect(corner->screenRect(), 1700, 20, 200, 100);

    input.SetScreenSize(1280, 720);
    Frames(1);
    const float s = 2.0f / 3.0f;
    ExpectRect(corner->screenRect(), 1280 - 220 * s, 20 * s, 200 * s, 100 * s);
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-20, 20}));

    // A stretched panel fills the canvas less a margin, whatever the screen.
    auto* panel = Widget("Panel", nullptr)->GetComponent<RectTransform>();
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetSizeDelta({-40, -40});
    ExpectRect(panel->screenRect(), 20 * s, 20 * s, 1280 - 40 * s, 720 - 40 * s);
}

TEST_F(Layout, MovesOfTheTransformBecomeTheAnchoredPosition) {
    RectTransform* corner = Corner();
    // A local move (a tween sliding the button in) is in the parent's pivot space.
    Vector3 local = corner->transform()->localPosition();
    local.x -= 300;
    corner->transform()->SetLocalPosition(local);
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-320, 20}));

    // Copying another widget's world position (screen pixels) lands exactly on it.
    auto* marker = Widget("Marker", nullptr, {-500, -300}, {10, 10})->GetComponent<RectTransform>();
    corner->transform()->SetPosition(marker->transform()->position());
    Frames(1);
    EXPECT_NEAR(corner->transform()->position().x, 960 - 500, 1e-3f);
    EXPECT_NEAR(corner->transform()->position().y, 540 - 300, 1e-3f);

    // Anchors changed afterwards keep the anchored position, as the controls layout expects.
    const Vector2 kept = corner->anchoredPosition();
    corner->SetAnchors({0, 0}, {0, 0});
    corner->SetPivot({0, 0});
    EXPECT_EQ(corner->anchoredPosition(), kept);
    corner->SetAnchoredPosition({0, 0});
    ExpectRect(corner->screenRect(), 0, 0, 200, 100);
}

TEST_F(Layout, ChildrenLayOutInsideTheirParent) {
    auto* panel = Widget("Panel", nullptr, {100, 50}, {400, 200})->GetComponent<RectTransform>();
    auto* child = Widget("Top", panel->gameObject(), {}, {0, 20})->GetComponent<RectTransform>();
    child->SetAnchors({0, 1}, {1, 1});  // a strip along the parent's top edge
    child->SetPivot({0.5f, 1});
    Frames(1);
    ExpectRect(child->screenRect(), 860, 690 - 20, 400, 20);  // panel top at 540 + 50 + 100

    panel->SetSizeDelta({600, 300});
    Frames(1);  // children follow at the next layout
    ExpectRect(child->screenRect(), 760, 740 - 20, 600, 20);

    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Frames(1);
    ExpectRect(child->screenRect(), 910, 665 - 10, 300, 10);
}

// Laid out every frame, a widget that stays put keeps its transform's change count (the
// physics and the renderer skip still objects by it); one whose parent grows moves.
TEST_F(Layout, WidgetsThatStayPutAreNotCountedAsMoved) {
    auto* panel = Widget("Panel", nullptr, {100, 50}, {400, 200})->GetComponent<RectTransform>();
    auto* child = Widget("Top", panel->gameObject(), {}, {0, 20})->GetComponent<RectTransform>();
    child->SetAnchors({0, 1}, {1, 1});
    child->SetPivot({0.5f, 1});
    Frames(2);
    const uint64_t still = child->transform()->lastChange();
    Frames(3);
    EXPECT_EQ(child->transform()->lastChange(), still);
    panel->SetSizeDelta({600, 300});
    Frames(1);
    EXPECT_GT(child->transform()->lastChange(), still);
    ExpectRect(child->screenRect(), 760, 740 - 20, 600, 20);
}

// The draw list tells the parts of an object apart by their marks: a button tints its
// object's first graphic still in play, a nested canvas is no root, a group fades its subtree.
TEST_F(Layout, PartsAreFoundByTheirMarks) {
    int clicks = 0;
    Button* button = MakeButton("B", nullptr, &clicks, {});
    Image* first = button->gameObject()->GetComponent<Image>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(button->target(), first);
    Image* second = button->gameObject()->AddComponent<Image>();
    runtime.Destroy(first);
    EXPECT_EQ(button->target(), second) << "the graphic on its way out is passed over";
    EXPECT_EQ(second->rectTransform(), button->gameObject()->GetComponent<RectTransform>());

    GameObject* inner = Widget("Inner", nullptr, {}, {100, 100});
    auto* nested = inner->AddComponent<Canvas>();
    EXPECT_TRUE(canvas->isRootCanvas());
    EXPECT_FALSE(nested->isRootCanvas());

    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Picture("Dot", inner, {}, {10, 10});
    Frames(1);
    const UiDrawItem* dot = nullptr;
    for (const UiDrawItem& item : ui.BuildDrawList()) {  // after the frame's destroys
        if (item.graphic->gameObject()->name == "Dot") {
            dot = &item;
        }
    }
    ASSERT_NE(dot, nullptr);
    EXPECT_FLOAT_EQ(dot->alpha, 0.5f);
    EXPECT_NE(dot->image, nullptr);
    EXPECT_EQ(dot->text, nullptr);
}

TEST_F(Layout, TheDrawListCarriesGeometryColourAndText) {
    GameObject* panel = Widget("Panel", nullptr, {}, {400, 400});
    auto* title = Widget("Title", panel, {0, 100}, {300, 60})->AddComponent<Text>();
    title->text = "MISSION 1";
    title->fontSize = 40;
    Image* bar = Picture("Bar", panel, {0, -100}, {300, 20});
    bar->color = {1, 0, 0, 1};
    input.SetScreenSize(1280, 720);
    Frames(1);

    const std::vector<UiDrawItem>& items = ui.BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, title);
    EXPECT_EQ(items[1].image, bar);
    EXPECT_NEAR(items[0].pixelScale * static_cast<float>(title->fontSize), 40.0f * 2 / 3, 1e-3f);
    ExpectRect(items[1].bounds, 640 - 100, 360 - 100 * 2.0f / 3 - 20.0f / 3, 200, 20.0f * 2 / 3);
    EXPECT_EQ(items[1].corners[0], (Vector2{items[1].bounds.x, items[1].bounds.y}));
    EXPECT_EQ(items[1].color, (Color{1, 0, 0, 1}));
}

// A child is placed from its parent's pivot, wherever that sits, under a plain widget as under
// a nested canvas; the screen centre counts only for the root canvas's own children.
TEST_F(Layout, ChildrenArePlacedFromTheirParentsPivot) {
    const auto cornerChild = [&](GameObject* parent) {
        auto* rt = Widget("Corner", parent, {}, {100, 50})->GetComponent<RectTransform>();
        rt->SetAnchors({1, 1}, {1, 1});
        rt->SetPivot({1, 1});
        return rt;
    };
    auto* panel = Widget("Panel", nullptr, {}, {400, 200})->GetComponent<RectTransform>();
    panel->SetPivot({0, 0});  // its bottom left on the screen centre
    RectTransform* child = cornerChild(panel->gameObject());
    GameObject* inner = Widget("Inner", nullptr, {-300, -300}, {200, 200});
    inner->AddComponent<Canvas>();
    inner->GetComponent<RectTransform>()->SetPivot({0, 0});
    RectTransform* nested = cornerChild(inner);
    Frames(1);
    ExpectRect(child->screenRect(), 1360 - 100, 740 - 50, 100, 50);
    ExpectRect(nested->screenRect(), 660 + 200 - 100, 240 + 200 - 50, 100, 50);

    panel->SetSizeDelta({600, 300});
    Frames(1);
    ExpectRect(child->screenRect(), 1560 - 100, 840 - 50, 100, 50);
}

// Corners are kept between frames while a widget stays put; any move up its chain, or a new
// size or pivot, shows in the next list.
TEST_F(Layout, TheListedCornersFollowEveryChangeOfTheWidgetOrItsParents) {
    GameObject* panel = Widget("Panel", nullptr, {100, 50}, {400, 200});
    Image* bar = Picture("Bar", panel, {0, 20}, {300, 20});
    RectTransform* rt = bar->rectTransform();
    const auto expectListed = [&](const char* what) {
        const UiRect r = rt->rect();
        const Transform* t = rt->transform();
        const Vector3 walked[4] = {t->TransformPoint({r.x, r.y, 0}),
                                   t->TransformPoint({r.x, r.y + r.height, 0}),
                                   t->TransformPoint({r.x + r.width, r.y + r.height, 0}),
                                   t->TransformPoint({r.x + r.width, r.y, 0})};
        ASSERT_EQ(ui.drawList().size(), 1u) << what;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(ui.drawList()[0].corners[i], (Vector2{walked[i].x, walked[i].y}))
                << what << " corner " << i;
        }
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"nothing", [] {}},
        {"parent moved",
         [&] {
             panel->transform()->SetLocalPosition({-200, 10, 0});
         }},
        {"parent turned",
         [&] {
             panel->transform()->SetLocalEulerAngles({0, 0, 30});
         }},
        {"parent scaled",
         [&] {
             panel->transform()->SetLocalScale({0.5f, 2, 1});
         }},
        {"own size",
         [&] {
             rt->SetSizeDelta({120, 40});
         }},
        {"own pivot",
         [&] {
             rt->SetPivot({0, 1});
         }},
        {"canvas object moved",
         [&] {
             canvas->transform()->SetLocalScale({2, 2, 1});
         }},
    };
    for (const auto& c : cases) {
        Frames(1);
        c.change();
        Frames(1);
        expectListed(c.what);
    }
}

}  // namespace
}  // namespace engine::testing
