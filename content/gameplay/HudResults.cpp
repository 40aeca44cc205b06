// The end of a mission on screen: the accomplished banner, the success and failure cards
// with their count-up rows and offers, the doubled reward's notice, the explosion ending's
// overlay, the rating dialog and the plain loading panel.
#include <string>

#include "content/MainMenuParts.h"
#include "content/UiFactory.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HudIcons.h"
#include "content/gameplay/HudLook.h"
#include "content/gameplay/HudPanels.h"
#include "platform/anim/Animation.h"
#include "platform/anim/PropertyClip.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/AnimateObj.h"
#include "ui/PlayUI.h"
#include "ui/RateUs.h"

namespace content {
namespace {

using namespace hud_look;
using engine::Vector2;

// Positions on the cards are measured from the centre, so the edges lie at 520 to either side and
// 430 above and below. Changing the height moves the headers, rows and bottom buttons, which are
// derived from it.
constexpr Vector2 kCardSize{1040.0f, 860.0f};
// Leaves 80 free on both sides of a card 1040 wide. The offer strips use the same width, and their
// children are placed by fixed offsets that assume it.
constexpr float kRowWidth = 880.0f;

// The box is 960 wide, which leaves 40 on both sides of the card. The text is returned so that the
// failure card can keep its header in PlayUI.
engine::Text* Title(UiFactory& ui, engine::Transform* parent, const std::string& name, float y,
                    const std::string& text, engine::Color color) {
    engine::Text* title = ui.Label(parent, name, {0, y}, {960.0f, 90.0f}, 66, text);
    title->fontStyle = engine::FontStyle::Bold;
    title->color = color;
    return title;
}

// A strip of the card with a message on its left and buttons on its right; the message is
// the first child of the strip's first child, where the offers write their text.
engine::GameObject* OfferStrip(UiFactory& ui, engine::Transform* parent, const std::string& name,
                               float y, engine::Color edge) {
    // The outer panel is what gets switched on and off, and the coloured window inside it carries
    // the contents. Callers reach that window with GetChild(0), so nothing may be added to the
    // panel before it.
    engine::GameObject* strip = ui.Panel(parent, name, {0, y}, {kRowWidth, 120.0f});
    engine::Image* window =
        ui.Rectangle(strip->transform(), "Window", {0, 0}, {kRowWidth, 120.0f}, edge);
    window->raycastTarget = false;
    // The box runs from -420 to 120, ending where the wide offer button begins: that one covers
    // 120 to 360 and the close button 365 to 435, within the strip's half width of 440. The
    // message has to be created before those buttons, because its text is looked up as the
    // window's first child.
    engine::Text* message =
        ui.Label(window->transform(), "Message", {-150.0f, 0}, {540.0f, 110.0f}, 28, "");
    message->alignment = engine::TextAnchor::MiddleLeft;
    message->color = engine::Color::white();
    // An offer is not part of the plain result, so the strip starts hidden and the caller passes
    // it to PlayUI.
    strip->SetActive(false);
    return strip;
}

// The buttons along the bottom of a card: home, again, and on to the next mission.
void NavigationButtons(GamePlayBuild& b, engine::Transform* card, bool next) {
    // This gives -350. With a height of 100 the buttons cover -400 to -300, so whatever stands
    // above them on a card must end higher than -300.
    const float y = -kCardSize.y * 0.5f + 80.0f;
    // Buttons are 300 wide. Three of them at -330, 0 and 330 leave gaps of 30, while two at -170
    // and 170 leave a gap of 40 around the centre.
    const float spread = next ? 330.0f : 170.0f;
    IconButton(b.ui, card, "HomeButton", {-spread, y}, {300.0f, 100.0f}, hud_icons::kHome, "HOME",
               kNeutral)
        ->onClick.AddOperation(b.hud, "OnHomeClick");
    // The retry button takes the middle when there is a next button, and otherwise the right-hand
    // place.
    IconButton(b.ui, card, "RestartButton", {next ? 0.0f : spread, y}, {300.0f, 100.0f},
               hud_icons::kRestart, "RETRY", UiFactory::kButtonColor)
        ->onClick.AddOperation(b.hud, "OnRestartClick");
    if (next) {
        IconButton(b.ui, card, "NextButton", {spread, y}, {300.0f, 100.0f}, hud_icons::kNext,
                   "NEXT", menu_look::kAccept)
            ->onClick.AddOperation(b.hud, "OnNextLevelClick");
    }
}

// Coins in the balance's row that pulse while it counts up.
void CountingCoins(GamePlayBuild& b, engine::Transform* row) {
    game::PlayUI& hud = *b.hud;
    // Pointers to members let one loop fill three separate fields of PlayUI: pass i makes coin i +
    // 1 and stores it through entry i. The loop's bound has to match the length of this list.
    engine::Ref<engine::GameObject> game::PlayUI::*fields[] = {
        &game::PlayUI::coinPrefab1, &game::PlayUI::coinPrefab2, &game::PlayUI::coinPrefab3};
    for (int i = 0; i < 3; ++i) {
        // The coins are 40 wide and stand at 20, 66 and 112, which leaves 6 between them at rest.
        engine::Image* coin = Icon(b.ui, row, "Coin" + std::to_string(i + 1),
                                   {20.0f + 46.0f * static_cast<float>(i), 0.0f}, 40.0f,
                                   hud_icons::kCoin, menu_look::kGold);
        // A clip is made for each coin, not shared, because the moment of the peak differs from
        // coin to coin.
        auto clip = std::make_shared<engine::PropertyClip>();
        clip->name = "CoinPulse";
        clip->length = 0.6f;
        clip->wrapMode = engine::ClipWrap::Loop;
        // The peaks come at 0.15, 0.30 and 0.45 seconds, so the pulse runs from left to right. A
        // peak must stay below the clip's length of 0.6 to keep the keys in time order.
        const float peak = 0.15f + 0.15f * static_cast<float>(i);
        // A key is a time followed by the scale on x, y and z, with the last number unused by a
        // scale. The first and last keys are both at scale 1, so the loop restarts without a jump,
        // and at the peak a coin of 40 is drawn at 52.
        clip->tracks.push_back({"",
                                engine::AnimatedProperty::LocalScale,
                                {{0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
                                 {peak, 1.3f, 1.3f, 1.0f, 0.0f},
                                 {0.6f, 1.0f, 1.0f, 1.0f, 0.0f}}});
        coin->gameObject()->AddComponent<engine::Animation>()->clip = clip;
        // Hidden until PlayUI activates the coin through the field set next.
        coin->gameObject()->SetActive(false);
        hud.*fields[i] = coin->gameObject();
    }
}

// The banner object is what PlayUI switches, while its canvas stays active around it. The title
// and the two stars share one line: the text box reaches 550 to both sides and the stars cover 550
// to 670.
void BuildBanner(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    // A canvas of its own, so the banner stays over the fade to black that comes with it.
    engine::GameObject* canvas = ui.Canvas("BannerCanvas");
    // Canvases with a higher order are drawn later, so this number must stay above that of the
    // canvas holding the fades.
    canvas->GetComponent<engine::Canvas>()->sortingOrder = 10;
    engine::GameObject* banner =
        ui.Panel(canvas->transform(), "missionAccomplished", {0, 60.0f}, {1920.0f, 260.0f});
    // One alpha for the whole banner, so ribbon, stars and text can fade together without touching
    // their own colours.
    banner->AddComponent<engine::CanvasGroup>()->alpha = 1.0f;
    engine::Image* ribbon = ui.Rectangle(banner->transform(), "Ribbon", {0, 0}, {1920.0f, 200.0f},
                                         {0.05f, 0.1f, 0.2f, 0.88f});
    ribbon->raycastTarget = false;
    // The ribbon is 200 high, so the gold lines at 100 and -100 are centred on its edges. A new
    // ribbon height means moving both.
    ui.Rectangle(banner->transform(), "EdgeTop", {0, 100.0f}, {1920.0f, 6.0f}, menu_look::kGold)
        ->raycastTarget = false;
    ui.Rectangle(banner->transform(), "EdgeBottom", {0, -100.0f}, {1920.0f, 6.0f}, menu_look::kGold)
        ->raycastTarget = false;
    Icon(ui, banner->transform(), "StarLeft", {-610.0f, 0}, 120.0f, hud_icons::kStar,
         menu_look::kGold);
    Icon(ui, banner->transform(), "StarRight", {610.0f, 0}, 120.0f, hud_icons::kStar,
         menu_look::kGold);
    engine::Text* text = ui.Label(banner->transform(), "Text", {0, 0}, {1100.0f, 160.0f}, 92,
                                  "MISSION ACCOMPLISHED");
    text->fontStyle = engine::FontStyle::Bold;
    text->color = menu_look::kGold;
    banner->SetActive(false);
    b.hud->missionAccomplished = banner;
}

// Fills the card from the top down: stars, title, four amounts, one strip shared by the summary
// and the rating invitation, the offer, then the buttons. The texts and panels that change during
// play are stored in PlayUI's fields along the way.
void BuildSuccess(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    engine::GameObject* panel = Overlay(ui, b.canvas->transform(), "LevelCompleteMainPanel", 1.0f);
    engine::Transform* card =
        menu_look::Card(ui, panel->transform(), "Card", {0, 0}, kCardSize)->transform();
    // The card takes the taps that fall between its buttons, so they do not go through to what
    // lies behind it.
    card->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;

    // Centred at 440, ten above the card's top edge, so the stars straddle the edge and stand
    // partly outside the card.
    engine::GameObject* stars =
        ui.Panel(card, "stars", {0, kCardSize.y * 0.5f + 10.0f}, {500.0f, 160.0f});
    Icon(ui, stars->transform(), "Star1", {-150.0f, -10.0f}, 120.0f, hud_icons::kStar,
         menu_look::kGold);
    Icon(ui, stars->transform(), "Star2", {0, 20.0f}, 160.0f, hud_icons::kStar, menu_look::kGold);
    Icon(ui, stars->transform(), "Star3", {150.0f, -10.0f}, 120.0f, hud_icons::kStar,
         menu_look::kGold);
    // Two glints take turns over the stars.
    engine::Image* glintA = Icon(ui, stars->transform(), "GlintA", {-215.0f, 60.0f}, 44.0f,
                                 hud_icons::kStar, engine::Color::white());
    engine::Image* glintB = Icon(ui, stars->transform(), "GlintB", {215.0f, 60.0f}, 44.0f,
                                 hud_icons::kStar, engine::Color::white());
    // The component sits on the stars' own object, so the glints run only while that object is
    // active. It gets no CloseBtn here, unlike in the reward notice, so AnimateObj has to work
    // without one.
    auto* twinkle = stars->AddComponent<game::AnimateObj>();
    twinkle->obj1 = glintA->gameObject();
    twinkle->obj2 = glintB->gameObject();
    stars->SetActive(false);
    hud.stars = stars;

    Title(ui, card, "Title", kCardSize.y * 0.5f - 100.0f, "MISSION COMPLETE", menu_look::kGold);
    // The first row is centred at 235 and the others follow 86 lower, at 149, 63 and -23.
    float y = kCardSize.y * 0.5f - 195.0f;
    hud.rewardTxt = Row(ui, card, "RewardRow", {0, y}, kRowWidth, "MISSION REWARD",
                        hud_icons::kStar, engine::Color::white());
    hud.timeTxt =
        Row(ui, card, "TimeRow", {0, y - 86.0f}, kRowWidth, "TIME BONUS", hud_icons::kClock, kIce);
    hud.totalRewards = Row(ui, card, "TotalRow", {0, y - 172.0f}, kRowWidth, "TOTAL EARNED",
                           hud_icons::kCoin, menu_look::kGold);
    engine::Text* balance = Row(ui, card, "CoinsRow", {0, y - 258.0f}, kRowWidth, "YOUR COINS",
                                hud_icons::kCoin, menu_look::kGold);
    hud.totalEarnings = balance;
    // Row hands back the amount's text, and the coins belong beside it in the row, hence the
    // parent. This holds as long as Row makes that text a direct child of the row.
    CountingCoins(b, balance->transform()->parent());

    // The summary of the reward, or, on the first mission and every third one until the
    // player has rated the game, an invitation to rate it in its place.
    const float summaryY = y - 340.0f;
    // The strip is not kept in PlayUI and stays active from the start. The summary built after it
    // has the same place, size and opaque colour, so it is drawn over the invitation when it is
    // switched on. Swapping the two would put the invitation on top.
    engine::Image* rate = ui.Rectangle(card, "RateStrip", {0, summaryY}, {kRowWidth, 90.0f},
                                       {0.12f, 0.22f, 0.38f, 1.0f});
    rate->raycastTarget = false;
    engine::Text* ask = ui.Label(rate->transform(), "Text", {-150.0f, 0}, {560.0f, 80.0f}, 32,
                                 "Enjoying Glacivar? Rate it!");
    ask->alignment = engine::TextAnchor::MiddleLeft;
    IconButton(ui, rate->transform(), "RateButton", {300.0f, 0}, {250.0f, 70.0f}, hud_icons::kStar,
               "RATE", menu_look::kGold)
        ->onClick.AddOperation(b.hud, "OnRateUsButtonClicked");
    engine::Image* summary = ui.Rectangle(card, "LevelCompletePanel", {0, summaryY},
                                          {kRowWidth, 90.0f}, {0.12f, 0.22f, 0.38f, 1.0f});
    summary->raycastTarget = false;
    engine::Text* earned =
        ui.Label(summary->transform(), "EarningLabel", {-300.0f, 0}, {260.0f, 80.0f}, 30, "REWARD");
    earned->color = menu_look::kMuted;
    hud.EarningText =
        ui.Label(summary->transform(), "EarningText", {-130.0f, 0}, {200.0f, 80.0f}, 40, "0");
    hud.EarningText->fontStyle = engine::FontStyle::Bold;
    hud.EarningText->color = menu_look::kGold;
    engine::Text* took =
        ui.Label(summary->transform(), "TimeLabel", {120.0f, 0}, {240.0f, 80.0f}, 30, "TIME USED");
    took->color = menu_look::kMuted;
    hud.TotalTimeTakeText = ui.Label(summary->transform(), "TotalTimeTakeText", {320.0f, 0},
                                     {200.0f, 80.0f}, 40, "0 Sec");
    hud.TotalTimeTakeText->fontStyle = engine::FontStyle::Bold;
    // Hidden at first, which leaves the invitation in view until PlayUI turns the summary on.
    summary->gameObject()->SetActive(false);
    hud.LevelCompletePanel = summary->gameObject();

    // Centred at -209 and 120 high, the offer ends at -269, which leaves 31 above the bottom
    // buttons.
    engine::GameObject* offer =
        OfferStrip(ui, card, "doubleRewardPanal", summaryY - 104.0f, {0.3f, 0.22f, 0.04f, 1.0f});
    // The buttons go into the coloured window, after the message that OfferStrip has already put
    // there as child 0.
    engine::Transform* window = offer->transform()->GetChild(0);
    IconButton(ui, window, "WatchButton", {240.0f, 0}, {240.0f, 84.0f}, hud_icons::kVideo, "DOUBLE",
               menu_look::kGold)
        ->onClick.AddOperation(b.hud, "WatchVideoDoubleReward");
    menu_look::Button(ui, window, "CloseButton", {400.0f, 0}, {70.0f, 70.0f}, "", "X", 36,
                      menu_look::kDecline)
        ->onClick.AddOperation(b.hud, "CloseDoubleRewardPanal");
    hud.doubleRewardPanal = offer;

    NavigationButtons(b, card, true);
    hud.LevelCompleteMainPanel = panel;
}

// Uses the same card and row spacing as the success card, but without the stars, pulsing coins and
// rating strip. The amounts go into separate fail fields, so both cards exist side by side and
// neither overwrites the other's texts.
void BuildFailure(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    game::PlayUI& hud = *b.hud;
    engine::GameObject* panel = Overlay(ui, b.canvas->transform(), "LevelFailPanel", 0.0f);
    engine::Transform* card =
        menu_look::Card(ui, panel->transform(), "Card", {0, 0}, kCardSize)->transform();
    card->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;
    // The card's image takes the failure colour, the same one as the header, which sets it apart
    // from the success card at a glance.
    card->gameObject()->GetComponent<engine::Image>()->color = kFail;
    hud.failedHeaderTxt1 =
        Title(ui, card, "failedHeaderTxt1", kCardSize.y * 0.5f - 90.0f, "MISSION FAILED", kFail);
    // The second line is left blank for PlayUI to fill, since what belongs there is not known
    // while building.
    hud.failedHeaderTxt2 = ui.Label(card, "failedHeaderTxt2", {0, kCardSize.y * 0.5f - 160.0f},
                                    {900.0f, 50.0f}, 32, "");
    hud.failedHeaderTxt2->color = menu_look::kMuted;
    // The rows are centred at 190, 104, 18 and -68, a little lower than on the success card to
    // make room for the second header line.
    float y = kCardSize.y * 0.5f - 240.0f;
    hud.failrewardTxt = Row(ui, card, "RewardRow", {0, y}, kRowWidth, "FOR TRYING",
                            hud_icons::kCoin, engine::Color::white());
    hud.failtimeTxt =
        Row(ui, card, "TimeRow", {0, y - 86.0f}, kRowWidth, "TIME BONUS", hud_icons::kClock, kIce);
    hud.failtotalRewards = Row(ui, card, "TotalRow", {0, y - 172.0f}, kRowWidth, "TOTAL EARNED",
                               hud_icons::kCoin, menu_look::kGold);
    hud.failtotalEarnings = Row(ui, card, "CoinsRow", {0, y - 258.0f}, kRowWidth, "YOUR COINS",
                                hud_icons::kCoin, menu_look::kGold);

    // Centred at -182, the strip covers -242 to -122 and stays clear of the buttons, whose tops
    // are at -300.
    engine::GameObject* offer =
        OfferStrip(ui, card, "skipLevelPanal", y - 372.0f, {0.16f, 0.2f, 0.36f, 1.0f});
    engine::Transform* window = offer->transform()->GetChild(0);
    // The first child of the window is the message made in OfferStrip. The offer on the success
    // card keeps its message empty at this point, while this one starts with its wording.
    window->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text =
        "Stuck here? Watch a video and the next mission opens.";
    IconButton(ui, window, "SkipButton", {240.0f, 0}, {240.0f, 84.0f}, hud_icons::kVideo, "SKIP",
               menu_look::kAccept)
        ->onClick.AddOperation(b.hud, "CallLevelSkipRewardedAdd");
    menu_look::Button(ui, window, "CloseButton", {400.0f, 0}, {70.0f, 70.0f}, "", "X", 36,
                      menu_look::kDecline)
        ->onClick.AddOperation(b.hud, "CloseSkipLevel");
    hud.skipLevelPanal = offer;

    // No next button in the bottom row: after a failure the way on is the separate button below,
    // which starts hidden.
    NavigationButtons(b, card, false);
    // Where the skip offer was, once the skip is paid: on to the mission it opened.
    engine::Button* next = IconButton(ui, card, "NextButton", {0, y - 372.0f}, {520.0f, 100.0f},
                                      hud_icons::kNext, "NEXT MISSION", menu_look::kAccept);
    next->onClick.AddOperation(b.hud, "OnNextLevelClick");
    next->gameObject()->SetActive(false);
    // PlayUI needs this handle to show the button, and it should hide the offer when it does, as
    // the two share the same centre.
    hud.failNextButton = next->gameObject();
    hud.LevelFailPanel = panel;
}

// The dimming layer is the object PlayUI switches, and it also carries the component that runs the
// glints and the button.
void BuildNotice(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    engine::GameObject* dim = Overlay(ui, b.canvas->transform(), "doubleRewardNotification", 1.0f);
    // The message is the window's first child: the notice writes its text there.
    const Vector2 size{820.0f, 420.0f};
    engine::Transform* window =
        ui.Rectangle(dim->transform(), "Window", {0, 0}, size, menu_look::kCard)->transform();
    engine::Text* message = ui.Label(window, "Message", {0, 30.0f}, {740.0f, 120.0f}, 46, "");
    message->fontStyle = engine::FontStyle::Bold;
    message->color = menu_look::kGold;
    // The edges and the coin are added after the message, because any child made earlier would
    // take its place as the window's first child.
    EdgeLines(ui, window, size);
    Icon(ui, window, "Coin", {0, 135.0f}, 84.0f, hud_icons::kCoin, menu_look::kGold);
    engine::Button* ok = IconButton(ui, window, "OkButton", {0, -120.0f}, {300.0f, 100.0f},
                                    hud_icons::kPlay, "GREAT", menu_look::kAccept);
    ok->onClick.AddOperation(b.hud, "CloseRewardCompleteNotification");
    // The coins glint in turn; the button comes after a moment, so the news is read first.
    engine::Image* glintA = Icon(ui, window, "GlintA", {-90.0f, 190.0f}, 40.0f, hud_icons::kStar,
                                 engine::Color::white());
    engine::Image* glintB = Icon(ui, window, "GlintB", {90.0f, 150.0f}, 40.0f, hud_icons::kStar,
                                 engine::Color::white());
    auto* blink = dim->AddComponent<game::AnimateObj>();
    blink->obj1 = glintA->gameObject();
    blink->obj2 = glintB->gameObject();
    blink->CloseBtn = ok->gameObject();
    // Inactive from the start, or the button would already be there when the notice opens.
    // AnimateObj holds it through CloseBtn.
    ok->gameObject()->SetActive(false);
    b.hud->doubleRewardNotification = dim;
}

// Shows a tinted picture over the whole screen with a line of text above the middle. Nothing in it
// takes taps by design of the image, and it starts hidden.
void BuildBlast(GamePlayBuild& b) {
    engine::Image* glow =
        b.ui.Backdrop(b.canvas->transform(), "blastPanal", {1.0f, 0.45f, 0.1f, 0.85f});
    // The name must match hud_pictures::kVignette, which PaintHudPictures registers at 128 by 128.
    // That picture is white and varies in opacity, so the orange above tints it: at distance 0.75
    // from the centre its opacity is (0.75 - 0.45) / 0.6 = 0.5, which times 0.85 gives about 0.43.
    // Up to 0.45 it is fully clear.
    glow->sprite = {"HudVignette", {128, 128}};
    glow->raycastTarget = false;
    engine::Text* text = b.ui.Label(glow->transform(), "Text", {0, 300.0f}, {1400.0f, 120.0f}, 72,
                                    "THE BOMBS WENT OFF!");
    text->fontStyle = engine::FontStyle::Bold;
    text->color = {1.0f, 0.85f, 0.4f, 1.0f};
    glow->gameObject()->SetActive(false);
    b.hud->blastPanal = glow->gameObject();
}

// The RateUs component sits on the dimming layer and is created before the buttons, since their
// actions and its own list of stars refer to it.
void BuildRating(GamePlayBuild& b) {
    UiFactory& ui = b.ui;
    engine::GameObject* dim = Overlay(ui, b.canvas->transform(), "LevelCompleteRateUsPopUp", 1.0f);
    engine::Transform* window =
        menu_look::Card(ui, dim->transform(), "Window", {0, 0}, {900.0f, 520.0f})->transform();
    window->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;
    engine::Text* title =
        ui.Label(window, "Title", {0, 180.0f}, {800.0f, 80.0f}, 54, "RATE GLACIVAR");
    title->fontStyle = engine::FontStyle::Bold;
    ui.Label(window, "Message", {0, 105.0f}, {800.0f, 60.0f}, 32,
             "How many stars would you give the game?")
        ->color = menu_look::kMuted;
    auto* rate = dim->AddComponent<game::RateUs>();
    rate->star = {hud_icons::kStarOutline, {128, 128}};
    rate->FilledStar = {hud_icons::kStar, {128, 128}};
    // The star listeners hold this reference and check it at each tap, so a tap after the dialog
    // is gone does nothing.
    const engine::Ref<game::RateUs> dialog(rate);
    // Centres run from -260 to 260 in steps of 130, and a width of 110 leaves 20 between stars.
    for (int i = 0; i < 5; ++i) {
        engine::Button* star =
            ui.Button(window, "Star" + std::to_string(i + 1),
                      {-260.0f + 130.0f * static_cast<float>(i), -5.0f}, {110.0f, 110.0f}, "", "");
        auto* face = star->gameObject()->GetComponent<engine::Image>();
        // The five faces start out filled, before a rating has been chosen.
        face->sprite = rate->FilledStar;
        face->color = menu_look::kGold;
        // The listener copies this value, so the third star keeps sending 3 after the loop has
        // moved on. Ratings therefore run from 1 to 5, not from 0.
        const int value = i + 1;
        star->onClick.AddListener("Rate(" + std::to_string(value) + ")", [dialog, value] {
            if (game::RateUs* r = dialog.get()) {
                r->Rate(value);
            }
        });
        // Added in order from left to right, so Stars[0] is the face for a rating of 1.
        rate->Stars.emplace_back(face);
    }
    engine::Button* submit =
        IconButton(ui, window, "SubmitButton", {-170.0f, -170.0f}, {300.0f, 100.0f},
                   hud_icons::kStar, "SUBMIT", menu_look::kAccept);
    submit->onClick.AddOperation(rate, "Submit");
    // Has the same place and size as the submit button and starts hidden. RateUs holds both, so
    // one can be swapped for the other, but they should not be active together.
    engine::Button* thanks =
        IconButton(ui, window, "ThanksButton", {-170.0f, -170.0f}, {300.0f, 100.0f},
                   hud_icons::kPlay, "THANKS", UiFactory::kButtonColor);
    thanks->onClick.AddOperation(rate, "Thanks");
    thanks->gameObject()->SetActive(false);
    menu_look::Button(ui, window, "CloseButton", {170.0f, -170.0f}, {300.0f, 100.0f}, "", "LATER",
                      40, kNeutral)
        ->onClick.AddOperation(rate, "Close");
    rate->SubmitButton = submit->gameObject();
    rate->ThanksButton = thanks->gameObject();
    // The whole overlay, not just the window, so closing the dialog also removes the dimming.
    rate->MainPanel = dim;
    b.hud->LevelCompleteRateUsPopUp = dim;
}

// A full-screen backdrop with a fixed text and no progress display, kept hidden until PlayUI needs
// it.
void BuildLoadingPanel(GamePlayBuild& b) {
    engine::Image* screen =
        b.ui.Backdrop(b.canvas->transform(), "LoadingPanelSimple", menu_look::kScreen);
    engine::Text* text =
        b.ui.Label(screen->transform(), "Text", {0, 0}, {800.0f, 120.0f}, 64, "LOADING...");
    text->fontStyle = engine::FontStyle::Bold;
    screen->gameObject()->SetActive(false);
    b.hud->LoadingPanelSimple = screen->gameObject();
}

}  // namespace

// Within one canvas later children are drawn over earlier ones, so the order matters: the notice
// and the rating dialog come after the result cards they appear over, and the loading panel covers
// them all. The banner has a canvas of its own and could be built at any point.
void BuildHudResults(GamePlayBuild& b) {
    BuildSuccess(b);
    BuildFailure(b);
    BuildNotice(b);
    BuildBlast(b);
    BuildRating(b);
    BuildLoadingPanel(b);
    BuildBanner(b);
}

}  // namespace content
