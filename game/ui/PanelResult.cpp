/*
 * Builds the result panel's object tree in code and runs the sequence shown on it once a stage
 * ends. BuildPanelResult creates the objects and hands them over through SetFields, SetupAsync
 * then connects the events and hides the panel, and ShowResult plays the steps one after another:
 * effect, town banner, review prompt, gem popup, reward gauge. The gem popup is paid either by a
 * tap for the base gems or by a granted ad; both paths share _gemRewardReported, so one showing
 * reports a single payout. ShowResult does not hear of the choice directly but waits for the popup
 * to close. The buttons that leave the panel appear through the gauge's end event, not through
 * ShowResult.
 */
#include "game/ui/PanelResult.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/async/Waits.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/base/RequireNonNull.h"
#include "game/save/InstallData.h"
#include "game/save/PlayModeData.h"
#include "game/save/RewardAdState.h"
#include "game/save/UserData.h"
#include "game/services/AssetLoader.h"
#include "game/services/LocalizedText.h"
#include "game/services/ParticleController.h"
#include "game/services/RewardAdRequester.h"
#include "game/ui/ClaimPopupView.h"
#include "game/ui/HudArt.h"
#include "game/ui/ReviewController.h"
#include "game/ui/StageClearRewardView.h"
#include "game/ui/UIResultRewardView.h"

#include <charconv>
#include <exception>
#include <limits>
#include <vector>

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using hud_art::AddImage;
using hud_art::kBlue;
using hud_art::kGreen;
using hud_art::kGrey;
using hud_art::kYellow;
using hud_art::Label;
using hud_art::MakeButton;
using hud_art::Panel;

constexpr auto kStageClearEffect = Hide("Effects/ResultStageClear");
constexpr auto kConfettiEffect = Hide("Effects/ResultConfettiBlast");
constexpr auto kWorldClearEffect = Hide("Effects/ResultWorldClear");
constexpr auto kUserData = Hide("PanelResult user data");
constexpr auto kRequester = Hide("PanelResult reward-ad requester");
constexpr auto kEffectFailed = Hide("PanelResult: an effect did not load: ");
constexpr auto kBadGemText = Hide("PanelResult: ClearRewardGem does not hold two numbers: ");
constexpr auto kStageClear = Hide("STAGE CLEAR!");
constexpr auto kWorldClear = Hide("WORLD CLEAR!");
constexpr auto kNextStage = Hide("Next Stage");
constexpr auto kComplete = Hide("COMPLETE!");
constexpr auto kAdMark = Hide("AD");

const Color kDim(0, 0, 0, 0.55f);
const Color kCard(0.16f, 0.18f, 0.24f, 1);
const Color kGem(0.45f, 0.85f, 1.0f, 1);

// A one-shot burst: 60 particles a second for 0.8 s, so about 48 in all, the last of them gone
// after roughly 1.6 s. It does not start by itself; the ParticleController has to play it. The
// Destroy stop action makes the object remove itself afterwards, so one instance serves for one
// play.
engine::GameObject* MakeEffect(engine::Transform* parent, const char* name, Color color) {
    engine::GameObject* effect = engine::GameObject::Create(name, parent);
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->SetDuration(0.8f);
    particles->SetLoop(false);
    particles->SetStartLifetime(engine::MinMax(0.8f));
    particles->SetRateOverTime(engine::MinMax(60.0f));
    particles->SetStartColor(color);
    particles->SetStopAction(engine::ParticleSystemStopAction::Destroy);
    particles->SetPlayOnAwake(false);
    effect->AddComponent<ParticleController>()->SetParticleSystem(particles);
    return effect;
}

// Can be called again for the same address: the first registration stays, with its colour. The
// lambda takes the colour by value because it runs later, when the effect is instantiated.
void RegisterEffect(const std::string& address, Color color) {
    if (engine::AssetRegistry::IsRegistered(address)) return;
    engine::AssetRegistry::RegisterPrefab(
        address, [color](engine::Transform* parent) { return MakeEffect(parent, "Effect", color); });
}

// Accepts a whole decimal number with spaces around it: " 12 " gives 12 and "-3" gives -3, while
// "12a", "+5", an empty text and a value beyond 32 bits return false. Tabs are not stripped. After
// a false result out must not be used, since "12a" has already written 12 into it.
bool ParseInt(std::string_view text, int32_t& out) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end position has to be compared as well to refuse trailing characters.
    const auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && !text.empty();
}

engine::GameObject* Backdrop(engine::GameObject& object) {
    engine::FillParent(object);
    // Takes every tap behind the popup.
    AddImage(object, nullptr, kDim, true);
    return &object;
}

// The view takes its texts and buttons by slot, so the indices below are part of the contract.
// texts: 0 gem amount, 1 ad rate, 2 amount on the ad button, 3 label of the ad button, 4 caption
// of the decline button. buttons: 0 decline, 1 ad. The texts start empty here.
StageClearRewardView* BuildStageClearReward(engine::GameObject& root, engine::Transform* parent) {
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    auto* object = engine::CreateUIObject("StageClearReward", parent);
    Backdrop(*object);
    auto* card = Panel("Card", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                       Vector2(0, 0), Vector2(960, 1060));
    AddImage(*card, sprites.Rounded(Vector2(960, 1060)), kCard, true);
    engine::Transform* c = &card->GetTransform();
    StageClearRewardView::Fields f;

    auto* gemIcon =
        Panel("GemIcon", c, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(-150, -170), Vector2(150, 150));
    AddImage(*gemIcon, sprites.Disc(), kGem);
    auto* gemArea =
        Panel("Gem", c, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(90, -170), Vector2(320, 150));
    f.texts[0] = Label(*gemArea, "Text", "", 110);

    auto* rateArea =
        Panel("AdGemRate", c, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(0, -360), Vector2(400, 110));
    f.texts[1] = Label(*rateArea, "Text", "", 96);
    f.texts[1]->SetColor(kYellow);

    // The bar: its pivot at the left edge, so that the arrow's anchored and local x agree.
    constexpr float barWidth = 840;
    auto* bar = Panel("ArrowRoot", c, Vector2(0.5f, 1), Vector2(0, 0.5f), Vector2(-barWidth / 2, -500),
                      Vector2(barWidth, 90));
    // A zone's threshold is the fraction of the bar where it ends, and it begins where the one
    // before ended. With thresholds of 0.25 and 0.5, the second segment would start at 210 and be
    // 210 wide. The zones must therefore stand in ascending order, or a width turns negative.
    float left = 0;
    const Color zoneColors[] = {Color(0.30f, 0.55f, 0.95f, 1), Color(0.35f, 0.78f, 0.52f, 1),
                                Color(0.98f, 0.62f, 0.20f, 1), Color(0.95f, 0.30f, 0.40f, 1)};
    for (const auto& zone : StageClearRewardView::MultiplierZones) {
        const float right = zone.threshold * barWidth;
        auto* segment = Panel("Zone", &bar->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f),
                              Vector2(left, 0), Vector2(right - left, 90));
        // Multipliers run from 2, so x2 takes colour 0 and x5 colour 3. A zone outside 2 to 5
        // would read past the array; a new multiplier needs a new colour here.
        AddImage(*segment, nullptr, zoneColors[zone.multiplier - 2]);
        Label(*segment, "Text", engine::Format("x{0}", zone.multiplier), 38);
        left = right;
    }
    // Added after the zones so that it is drawn over them. It hangs from the bar's left edge, so x
    // 0 is the start of the bar and x 840 its end.
    auto* arrow = Panel("Arrow", &bar->GetTransform(), Vector2(0, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0),
                        Vector2(24, 150));
    AddImage(*arrow, sprites.Rounded(Vector2(24, 150)), Color::White());
    f.arrowRoot = &engine::RectTransformOf(*bar);
    f.arrow = &engine::RectTransformOf(*arrow);

    f.buttons[1] =
        MakeButton(root, "AdButton", c, Vector2(0.5f, 0), Vector2(0, 360), Vector2(640, 200), kGreen, "", 40);
    // The amount and the label are separate texts on the button, one at its top and one at its
    // bottom, so the view can change either alone.
    engine::GameObject& ad = f.buttons[1]->GetGameObject();
    auto* adMark = Panel("AdMark", &ad.GetTransform(), Vector2(0, 1), Vector2(0.5f, 0.5f), Vector2(70, -50),
                         Vector2(96, 60));
    AddImage(*adMark, sprites.Rounded(Vector2(96, 60)), kYellow);
    Label(*adMark, "Text", kAdMark.Reveal(), 34)->SetColor(Color(0.3f, 0.2f, 0.05f, 1));
    auto* adGem = Panel("AdGem", &ad.GetTransform(), Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -10),
                        Vector2(600, 110));
    f.texts[2] = Label(*adGem, "Text", "", 84);
    auto* adLabel = Panel("AdButtonText", &ad.GetTransform(), Vector2(0.5f, 0), Vector2(0.5f, 0),
                          Vector2(0, 10), Vector2(600, 80));
    f.texts[3] = Label(*adLabel, "Text", "", 52);

    f.buttons[0] = MakeButton(root, "NoThanksButton", c, Vector2(0.5f, 0), Vector2(0, 130), Vector2(440, 110),
                              kGrey, "", 44);
    f.texts[4] = Label(f.buttons[0]->GetGameObject(), "Caption", "", 44, 6);

    auto* view = object->AddComponent<StageClearRewardView>();
    view->SetFields(f);
    return view;
}

// Children are added from back to front, as later siblings are drawn over earlier ones. claimPopup
// may be null while building; BuildPanelResult passes null and sets the popup afterwards, because
// the popup has to be created after the panel's other children to lie above them.
UIResultRewardView* BuildResultRewardView(engine::GameObject& root, engine::Transform* parent,
                                          ClaimPopupView* claimPopup) {
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    auto* object = engine::CreateUIObject("ResultRewardView", parent);
    engine::FillParent(*object);
    UIResultRewardView::Fields f;
    f.canvasGroup = object->AddComponent<engine::CanvasGroup>();
    engine::Transform* t = &object->GetTransform();

    // The tap anywhere that goes on; behind everything else of the view.
    auto* cover = engine::CreateUIObject("ContinueButton", t);
    engine::FillParent(*cover);
    // Fully transparent, yet it takes taps: the image is there to give the button an area covering
    // the whole view.
    engine::Image* coverImage = AddImage(*cover, nullptr, Color(0, 0, 0, 0), true);
    f.continueButton = cover->AddComponent<engine::Button>();
    f.continueButton->SetTargetGraphic(coverImage);

    auto* glow = Panel("ProgressCompleteEffect", t, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 20),
                       Vector2(760, 760));
    AddImage(*glow, sprites.Star(), Color(1, 0.9f, 0.4f, 0.45f));
    f.progressCompleteEffect = glow;
    glow->SetActive(false);

    auto* icon = Panel("RewardSkin", t, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 20),
                       Vector2(UIResultRewardView::IconHeight, UIResultRewardView::IconHeight));
    f.rewardSkin = AddImage(*icon, sprites.Disc(), Color(0.55f, 0.85f, 0.60f, 1));
    // Same place and size as the icon and added after it, so the dark disc covers the icon until
    // its fill amount drops.
    auto* shadow = Panel("RewardSkinShadow", t, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 20),
                         Vector2(UIResultRewardView::IconHeight, UIResultRewardView::IconHeight));
    f.rewardSkinShadow = AddImage(*shadow, sprites.Disc(), Color(0.08f, 0.08f, 0.12f, 0.85f));
    // Fills from the top: the shadow draws back downwards as the gauge fills.
    f.rewardSkinShadow->SetType(engine::ImageType::Filled);
    f.rewardSkinShadow->SetFillMethod(engine::FillMethod::Vertical);
    f.rewardSkinShadow->SetFillOrigin(1);

    auto* progress = Panel("ProgressText", t, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, -300),
                           Vector2(600, 140));
    f.progressText = Label(*progress, "Text", "", 120);

    auto* complete = Panel("ProgressComplete", t, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, -300),
                           Vector2(640, 150));
    AddImage(*complete, sprites.Rounded(Vector2(640, 150)), kYellow);
    Label(*complete, "Text", kComplete.Reveal(), 90)->SetColor(Color(0.35f, 0.22f, 0.02f, 1));
    f.progressComplete = &engine::RectTransformOf(*complete);

    f.claimButton = MakeButton(root, "ClaimButton", t, Vector2(0.5f, 0.5f), Vector2(0, -470),
                               Vector2(600, 170), kGreen, "", 60);
    auto* claimMark = Panel("AdMark", &f.claimButton->GetTransform(), Vector2(0, 1), Vector2(0.5f, 0.5f),
                            Vector2(70, -45), Vector2(96, 60));
    AddImage(*claimMark, sprites.Rounded(Vector2(96, 60)), kYellow);
    Label(*claimMark, "Text", kAdMark.Reveal(), 34)->SetColor(Color(0.3f, 0.2f, 0.05f, 1));
    f.adButtonText = Label(f.claimButton->GetGameObject(), "Caption", "", 64, 6);
    f.noThanksButton = MakeButton(root, "NoThanksButton", t, Vector2(0.5f, 0.5f), Vector2(0, -650),
                                  Vector2(420, 110), kGrey, "", 44);
    f.noThanksText = Label(f.noThanksButton->GetGameObject(), "Caption", "", 44, 6);

    auto* touch = Panel("TouchToContinue", t, Vector2(0.5f, 0), Vector2(0.5f, 0.5f), Vector2(0, 300),
                        Vector2(800, 100));
    f.tapToContinueText = Label(*touch, "Text", "", 56);
    f.touchToContinue = touch;

    // The burst in front of the camera when the gauge is full; moved into the world then.
    f.progressCompleteEffect2 = MakeEffect(t, "ProgressCompleteEffect2", kYellow);
    f.progressCompleteEffect2->SetActive(false);
    f.claimPopupView = claimPopup;

    auto* view = object->AddComponent<UIResultRewardView>();
    view->SetFields(f);
    return view;
}

// The popup gets an object of its own, while the controller is put on the panel's object.
// Switching the popup's object off therefore does not switch off the controller that drives it.
ReviewController* BuildReview(engine::GameObject& root, engine::GameObject& panel) {
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    auto* object = engine::CreateUIObject("Review", &panel.GetTransform());
    Backdrop(*object);
    auto* card = Panel("Card", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                       Vector2(0, 0), Vector2(940, 900));
    AddImage(*card, sprites.Rounded(Vector2(940, 900)), kCard, true);
    engine::Transform* c = &card->GetTransform();
    Review::Fields f;
    auto* title = Panel("Title", c, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -40), Vector2(860, 110));
    f.titleText = Label(*title, "Text", "", 66);
    auto* message =
        Panel("Message", c, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -170), Vector2(860, 160));
    f.messageText = Label(*message, "Text", "", 46);
    auto* reward =
        Panel("RewardRoot", c, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -330), Vector2(120, 60));
    AddImage(*reward, sprites.Disc(), kGem);
    f.rewardRoot = reward;
    // Five stars 170 apart and centred on the card: x is -340, -170, 0, 170 and 340. They are
    // pushed from left to right, so the order in f.stars is the order on screen.
    for (int i = 0; i < 5; ++i) {
        auto* starObject = Panel("Star", c, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                                 Vector2(-340.0f + 170.0f * static_cast<float>(i), -20), Vector2(150, 150));
        engine::Image* lit = AddImage(*starObject, sprites.Star(), kYellow, true);
        auto* button = starObject->AddComponent<engine::Button>();
        button->SetTargetGraphic(lit);
        // The lit star lies underneath and the grey one covers it, so a star is lit by hiding its
        // mask; no sprite or colour has to change.
        auto* mask = engine::CreateUIObject("Mask", &starObject->GetTransform());
        engine::FillParent(*mask);
        AddImage(*mask, sprites.Star(), Color(0.30f, 0.32f, 0.38f, 1));
        auto* star = starObject->AddComponent<ReviewStar>();
        star->SetFields(button, mask);
        f.stars.push_back(star);
    }
    f.rateUSButton = MakeButton(root, "RateUSButton", c, Vector2(0.5f, 0), Vector2(0, 250), Vector2(520, 130),
                                kGreen, "", 56);
    f.buttonText = Label(f.rateUSButton->GetGameObject(), "Caption", "", 56, 6);
    f.closeButton =
        MakeButton(root, "CloseButton", c, Vector2(1, 1), Vector2(-60, -60), Vector2(90, 90), kGrey, "X", 52);
    auto* popup = object->AddComponent<Review>();
    popup->SetFields(f);
    auto* controller = panel.AddComponent<ReviewController>();
    controller->SetReview(popup);
    return controller;
}

} // namespace

// Keeps the references and passes the clicks of the two leave buttons on as the panel's own
// events. Call it once and before SetupAsync, which works on these references: a second call would
// add the click relays again.
void PanelResult::SetFields(const Fields& fields) {
    _nextStageButton = fields.nextStageButton;
    _sTownButton = fields.sTownButton;
    _toSTownButtonText = fields.toSTownButtonText;
    _resultRewardView = fields.resultRewardView;
    _stageClearReward = fields.stageClearReward;
    _stageClearObject = fields.stageClearObject;
    _worldClearObject = fields.worldClearObject;
    _reviewController = fields.reviewController;
    if (engine::Button* b = _nextStageButton.Get())
        b->OnClick.Add(*this, [this] { OnClickNextStageButton.Invoke(); });
    if (engine::Button* b = _sTownButton.Get())
        b->OnClick.Add(*this, [this] { OnClickSlimeTownButton.Invoke(); });
}

// Call once, after SetFields. The user data is required at once, while a null requester is
// accepted here and checked when the player asks for the ad. Nothing is awaited, so the token is
// not used and the work is done in one go.
engine::Task<> PanelResult::SetupAsync(UserData* userData, RewardAdRequester* requester,
                                       WorldMasterRow worldRow, engine::CancellationToken) {
    _userData = &RequireNonNull(userData, kUserData);
    _rewardAdRequester = requester;
    _worldRow = std::move(worldRow);
    if (UIResultRewardView* view = _resultRewardView.Get())
        view->OnRewardEndEvent.Add(*this, [this] { OnRewardViewEnded(); });
    // The event reports grants for other placements too; OnRewardGranted picks out the one that
    // belongs to the gem popup.
    _userData->RewardAdState().RewardGranted.Add(
        *this, [this](RewardedAdPlacement placement) { OnRewardGranted(placement); });
    if (StageClearRewardView* view = _stageClearReward.Get())
        view->OnClicked().Subscribe(*this, [this](int32_t index) { OnStageClearRewardClicked(index); });
    // Both leave buttons stay hidden through the sequence, so the player cannot go on before the
    // rewards are settled. OnRewardViewEnded shows the one that fits the play mode.
    if (engine::Button* b = _nextStageButton.Get()) b->GetGameObject().SetActive(false);
    if (engine::Button* b = _sTownButton.Get()) b->GetGameObject().SetActive(false);
    if (UIResultRewardView* view = _resultRewardView.Get()) view->Setup(_userData, requester);
    if (ReviewController* review = _reviewController.Get()) {
        review->Setup(_userData);
        review->OnReviewFinished().Subscribe(
            *this, [this](const ReviewResult& result) { RelayReviewResult(result); });
    }
    if (engine::Text* text = _toSTownButtonText.Get())
        text->SetText(LocalizedText::Get(TextKey::STownReturn_ToSTown));
    // Comes last, with the events already connected. ShowResult does not activate the panel, so it
    // has to be made active separately before its steps can be seen.
    GetGameObject().SetActive(false);
    co_return;
}

// Reads "unit,count": "10, 5" gives {10, 5}, and in "10,5,99" the third part is ignored. A text
// without a comma, the empty one included, means no gem entry and gives the defaults silently; a
// comma with a bad number, as in "10,x" or "10,", gives them with an error in the log. Negative
// numbers are passed through as they are.
std::pair<int32_t, int32_t> PanelResult::ParseClearRewardGem(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return {DefaultGemUnit, DefaultGemCount};
    const std::string_view view(text);
    const std::size_t next = text.find(',', comma + 1);
    int32_t unit = 0;
    int32_t count = 0;
    // The second part ends at the next comma, if there is one. For "10,5,99" the commas are at 2
    // and 4, so its length is 4 - 2 - 1 = 1, which leaves "5".
    if (!ParseInt(view.substr(0, comma), unit) ||
        !ParseInt(
            view.substr(comma + 1, next == std::string::npos ? std::string_view::npos : next - comma - 1),
            count)) {
        // A broken row must not stop the result: it pays as a row without gems would.
        engine::Debug::LogError(kBadGemText.Reveal() + text);
        return {DefaultGemUnit, DefaultGemCount};
    }
    return {unit, count};
}

// Finishes when the effect has been loaded and started, not when it has played out; callers add
// their own delays for that. The address is taken by value because the coroutine still needs it
// after suspending, when a caller's temporary string would be gone. Without a main camera nothing
// is played.
engine::Task<> PanelResult::PlayEffectAsync(std::string address, engine::CancellationToken ct) {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) co_return;
    // A missing effect is decoration only: the result goes on without it.
    std::exception_ptr failure;
    try {
        // The camera becomes the parent, so the effect keeps its place on screen even if the
        // camera moves.
        engine::Task<engine::GameObject*> instantiate =
            AssetLoader::InstantiateAsync(address, ct, &camera->GetTransform());
        engine::GameObject* effect = co_await instantiate;
        if (effect != nullptr) {
            if (auto* particles = effect->GetComponent<ParticleController>()) particles->Play(true);
        }
    } catch (const engine::OperationCanceled&) {
        // A cancel must reach ShowResult and end the sequence. Handled like a failed load, it
        // would be logged as a warning and the next steps would still run.
        throw;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (failure) engine::Debug::LogWarning(kEffectFailed.Reveal() + address, this);
}

// Needs SetupAsync first, for the user data and the world row. The steps run strictly in turn, so
// a popup never opens over the one before it. A cancel in any wait leaves the remaining steps
// undone. The review prompt and the gauge are skipped when their objects are absent.
engine::Task<> PanelResult::ShowResult(engine::CancellationToken token) {
    UserData& userData = RequireNonNull(_userData, kUserData);
    // Joins the caller's token with the panel's own destruction, so that no wait below goes on
    // working with a destroyed panel.
    engine::CancellationTokenSource linked =
        engine::CancellationTokenSource::CreateLinkedTokenSource(token, GetCancellationTokenOnDestroy());
    const engine::CancellationToken ct = linked.Token();

    engine::Task<> clearEffect = PlayEffectAsync(kStageClearEffect.Reveal(), ct);
    engine::Task<> clearDelay = engine::Delay(2.0f, ct);
    // Both have to finish: the effect must be started and the 2 s must be over. A slow load can
    // therefore make this step longer than 2 s, but not shorter.
    co_await clearEffect;
    co_await clearDelay;

    // In the town mode the stage banner gives way to the world banner, which is then held for 1.5
    // s before any popup can cover it. The swap waits for both effects to have been started.
    if (userData.PlayModeData().Mode() == PlayMode::STown) {
        engine::Task<> delay = engine::Delay(0.2f, ct);
        engine::Task<> confetti = PlayEffectAsync(kConfettiEffect.Reveal(), ct);
        co_await confetti;
        engine::Task<> worldEffect = PlayEffectAsync(kWorldClearEffect.Reveal(), ct);
        co_await worldEffect;
        co_await delay;
        if (engine::GameObject* banner = _stageClearObject.Get()) banner->SetActive(false);
        if (engine::GameObject* banner = _worldClearObject.Get()) banner->SetActive(true);
        engine::Task<> hold = engine::Delay(1.5f, ct);
        co_await hold;
    }

    // A stored rating of 0 or more keeps the prompt away, even when the row allows it; a negative
    // one counts as not yet rated.
    if (_worldRow.ReviewEnable && userData.InstallData().ReviewRating() < 0) {
        if (ReviewController* review = _reviewController.Get()) {
            engine::Task<> prompt = review->ShowAsync(ct);
            co_await prompt;
        }
    }

    // Unlike the review and the gauge, this view is not optional: the base gems are paid through
    // it.
    StageClearRewardView& gemView = engine::Deref(_stageClearReward.Get(), "PanelResult stage-clear reward");
    const auto [unit, count] = ParseClearRewardGem(_worldRow.ClearRewardGem);
    StageClearRewardSettings settings;
    settings.GemUnit = unit;
    settings.GemCount = count;
    for (std::size_t i = 0; i < settings.AdGemCounts.size(); ++i) {
        // Slot i holds the pieces for multiplier i + 2: with a count of 5 the slots are 10, 15, 20
        // and so on. The product is formed in 64 bits and clamped, since a count of 2,000,000,000
        // doubled would overflow 32 bits; it becomes 2,147,483,647 instead.
        const int64_t pieces = static_cast<int64_t>(i + 2) * static_cast<int64_t>(count);
        settings.AdGemCounts[i] = static_cast<int32_t>(std::clamp<int64_t>(
            pieces, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    // Has to be cleared before the view is shown, or a flag left from an earlier result would
    // block the payout of this one, and the popup would not close on a tap.
    _gemRewardReported = false;
    gemView.Show(settings);
    engine::Ref<StageClearRewardView> gemRef(&gemView);
    // The wait holds a Ref instead of a plain pointer because the view may be destroyed meanwhile;
    // a destroyed view ends the wait just as a hidden one does.
    engine::Task<> closed = engine::WaitUntil(
        [gemRef] {
            const StageClearRewardView* view = gemRef.Get();
            return view == nullptr || !view->IsActiveAndEnabled();
        },
        ct);
    co_await closed;
    // Gives the gems time to drop before the gauge opens, in proportion to the pieces paid out: 15
    // pieces wait 15 times GemDropSecondsPerPiece. A view that is gone, or a negative count, means
    // no wait.
    const StageClearRewardView* shown = gemRef.Get();
    const int32_t dropped = shown != nullptr ? shown->RewardSettings().FinalGemCount() : 0;
    engine::Task<> drop =
        engine::Delay(static_cast<float>(std::max(dropped, 0)) * GemDropSecondsPerPiece, ct);
    co_await drop;

    if (UIResultRewardView* view = _resultRewardView.Get()) {
        engine::Task<> reward = view->ShowRewardEventAsync(ct);
        co_await reward;
    }
    linked.Dispose();
}

// OnRewardGranted relies on this to refuse a grant that arrives outside the popup's time. A
// missing view counts as closed.
bool PanelResult::IsStageClearRewardOpen() const {
    const StageClearRewardView* view = _stageClearReward.Get();
    return view != nullptr && view->IsShown();
}

// An index of 0 or more asks for the ad: nothing is paid and the popup stays open until
// OnRewardGranted runs, so a player who gets no reward can still take the base gems. A negative
// index takes those: for a row of "10,5" the event carries unit 10 and count 5.
void PanelResult::OnStageClearRewardClicked(int32_t index) {
    StageClearRewardView* view = _stageClearReward.Get();
    if (view == nullptr) return;
    if (index >= 0) {
        RequireNonNull(_rewardAdRequester, kRequester).RequestStageClearGemAd();
        return;
    }
    if (_gemRewardReported) return;
    // Set before the event goes out, so that a listener leading back here, or an ad grant arriving
    // during the call, finds the payout already made.
    _gemRewardReported = true;
    const StageClearRewardSettings& settings = view->RewardSettings();
    OnStageClearRewardFinishedEvent.Invoke(settings.GemUnit, settings.GemCount);
    view->Hide();
}

// The ad path of the gem payout. It reports the same unit as the base path but the selected ad
// count in place of GemCount, then closes the popup, which lets ShowResult go on.
void PanelResult::OnRewardGranted(RewardedAdPlacement placement) {
    if (placement != RewardedAdPlacement::StageClearGem) return;
    // Only while the gem view waits for it: a reward arriving after the base gems were taken
    // (a late report of a closed ad) must not pay twice.
    if (!IsStageClearRewardOpen() || _gemRewardReported) return;
    StageClearRewardView& view = *_stageClearReward.Get();
    _gemRewardReported = true;
    // Must be set before the view is hidden, because ShowResult reads these same settings once it
    // sees the view closed.
    view.RewardSettings().IsAdWatched = true;
    OnStageClearRewardFinishedEvent.Invoke(view.RewardSettings().GemUnit,
                                           view.RewardSettings().SelectedAdGemCount());
    view.Hide();
}

// Ends the panel's part: the gauge goes away and one way out appears. The two buttons share one
// place on screen, so the mode tests must never both hold. Without user data the mode falls back
// to World, which leaves the player the next-stage button.
void PanelResult::OnRewardViewEnded() {
    if (UIResultRewardView* view = _resultRewardView.Get()) view->GetGameObject().SetActive(false);
    const PlayMode mode = _userData != nullptr ? _userData->PlayModeData().Mode() : PlayMode::World;
    if (engine::Button* b = _nextStageButton.Get()) b->GetGameObject().SetActive(mode == PlayMode::World);
    if (engine::Button* b = _sTownButton.Get()) b->GetGameObject().SetActive(mode == PlayMode::STown);
}

void PanelResult::RelayReviewResult(const ReviewResult& result) {
    OnReviewFinishedEvent.Invoke(result);
}

// Has to run before ShowResult asks for these addresses. BuildPanelResult does it for each panel,
// and repeated calls change nothing.
void RegisterPanelResultTemplates() {
    RegisterEffect(kStageClearEffect.Reveal(), kYellow);
    RegisterEffect(kConfettiEffect.Reveal(), Color(0.95f, 0.45f, 0.75f, 1));
    RegisterEffect(kWorldClearEffect.Reveal(), kGreen);
}

// Returns the panel inactive, with its references set but not yet set up: SetupAsync still has to
// be called. The order of creation is the drawing order, so moving a block changes what covers
// what.
PanelResult* BuildPanelResult(engine::Transform& parent) {
    RegisterPanelResultTemplates();
    auto* object = engine::CreateUIObject("PanelResult", &parent);
    engine::FillParent(*object);
    engine::GameObject& root = *object;
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    AddImage(*object, nullptr, Color(0, 0, 0, 0.35f), true);
    engine::Transform* t = &object->GetTransform();
    PanelResult::Fields f;

    auto* stageClear =
        Panel("StageClear", t, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(0, -250), Vector2(900, 190));
    AddImage(*stageClear, sprites.Rounded(Vector2(900, 190)), kYellow);
    Label(*stageClear, "Text", kStageClear.Reveal(), 100)->SetColor(Color(0.35f, 0.22f, 0.02f, 1));
    f.stageClearObject = stageClear;
    // Lies exactly where the stage banner is. It starts hidden, and ShowResult shows it in the
    // town mode after hiding the other.
    auto* worldClear =
        Panel("WorldClear", t, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(0, -250), Vector2(900, 190));
    AddImage(*worldClear, sprites.Rounded(Vector2(900, 190)), kGreen);
    Label(*worldClear, "Text", kWorldClear.Reveal(), 100);
    worldClear->SetActive(false);
    f.worldClearObject = worldClear;

    f.nextStageButton = MakeButton(root, "NextStageButton", t, Vector2(0.5f, 0), Vector2(0, 260),
                                   Vector2(640, 160), kBlue, kNextStage.Reveal(), 64);
    // Same place as the next-stage button, as only one of them is shown at the end. Its caption is
    // a separate text, left empty here and filled with the localized words in SetupAsync.
    f.sTownButton = MakeButton(root, "STownButton", t, Vector2(0.5f, 0), Vector2(0, 260), Vector2(640, 160),
                               kGreen, "", 64);
    f.toSTownButtonText = Label(f.sTownButton->GetGameObject(), "Caption", "", 64, 6);

    // Front to back from here: the claim popup over the gauge, the prompts over the banners.
    f.resultRewardView = BuildResultRewardView(root, t, nullptr);
    f.stageClearReward = BuildStageClearReward(root, t);
    f.reviewController = BuildReview(root, *object);
    // The gauge opens the popup, which sits above everything of the panel.
    f.resultRewardView->SetClaimPopupView(BuildClaimPopupView(*t));
    // Added once the children exist, so that SetFields finds the buttons whose clicks it connects.
    auto* panel = object->AddComponent<PanelResult>();
    panel->SetFields(f);
    object->SetActive(false);
    return panel;
}

} // namespace game
