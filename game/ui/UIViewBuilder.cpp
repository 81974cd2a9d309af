#include "game/ui/UIViewBuilder.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/VerticalList.hpp"
#include "game/services/SoundService.hpp"
#include "game/ui/CityStatsWidget.hpp"
#include "game/ui/RocketStatsWidget.hpp"
#include "game/ui/SoundButtons.hpp"
#include "game/ui/StorageBanner.hpp"
#include "game/ui/UIView.hpp"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

// Icon sheet pictures used by the default layout.
constexpr int kLockIcon = 13;
constexpr int kSilhouetteIcon = 14;
constexpr int kDotIcon = 15;
constexpr int kSpeakerIcon = 9;
constexpr int kMusicIcon = 10;
constexpr int kSlashIcon = 11;

const Color kPanel{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDark{0.11f, 0.13f, 0.2f, 1.0f};
const Color kAccent{0.36f, 0.78f, 0.36f, 1.0f};
const Color kShade{0.0f, 0.0f, 0.0f, 0.55f};

struct Place {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 position{0.0f};
  Vector2 size{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};
};

GameObject* Element(engine::Engine& engine, const char* name, GameObject* parent, const Place& place) {
  GameObject* object = ui::CreateUIObject(engine, name, parent);
  auto* rt = object->GetComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = place.anchor;
  rt->pivot = place.pivot;
  rt->anchoredPosition = place.position;
  rt->SetSize(place.size);
  return object;
}

GameObject* Stretched(engine::Engine& engine, const char* name, GameObject* parent, float inset = 0.0f) {
  GameObject* object = ui::CreateUIObject(engine, name, parent);
  object->GetComponent<ui::RectTransform>()->Stretch(inset);
  return object;
}

ui::Image* AddImage(GameObject* object, const Color& color, int sprite = -1, bool takesTaps = true) {
  auto* image = object->AddComponent<ui::Image>();
  image->color = color;
  image->sprite.index = sprite;
  image->raycastTarget = takesTaps;
  return image;
}

ui::Label* AddLabel(engine::Engine& engine, GameObject* parent, const char* name, float size, const Color& color,
                    ui::HorizontalAlign align = ui::HorizontalAlign::Center) {
  GameObject* object = Stretched(engine, name, parent);
  auto* label = object->AddComponent<ui::Label>();
  label->fontSize = size;
  label->color = color;
  label->horizontalAlign = align;
  return label;
}

ui::Button* AddButton(engine::Engine& engine, const char* name, GameObject* parent, const Place& place,
                      const Color& color, const char* caption = nullptr) {
  GameObject* object = Element(engine, name, parent, place);
  AddImage(object, color);
  auto* button = object->AddComponent<ui::Button>();
  if (caption) AddLabel(engine, object, "Caption", place.size.y * 0.45f, Color(1.0f))->SetText(caption);
  return button;
}

ui::Slider* AddBar(engine::Engine& engine, const char* name, GameObject* parent, const Place& place,
                   const Color& fillColor) {
  GameObject* bar = Element(engine, name, parent, place);
  AddImage(bar, Color(0.85f, 0.87f, 0.9f, 1.0f), -1, false);
  GameObject* fill = ui::CreateUIObject(engine, "Fill", bar);
  AddImage(fill, fillColor, -1, false);
  auto* slider = bar->AddComponent<ui::Slider>();
  slider->fillRect = fill->GetComponent<ui::RectTransform>();
  slider->SetValue(1.0f);
  return slider;
}

GameObject* BuildUpgradeRow(engine::Engine& engine) {
  GameObject* row = Element(engine, "UpgradeItem", nullptr, {{0.5f, 1.0f}, {0, 0}, {900, 150}, {0.5f, 1.0f}});
  AddImage(row, Color(0.93f, 0.95f, 0.98f, 1.0f), -1, false);
  auto* view = row->AddComponent<UpgradeItemView>();
  GameObject* texts = Element(engine, "Texts", row, {{0.0f, 0.5f}, {40, 0}, {450, 130}, {0.0f, 0.5f}});
  ui::Label* name = AddLabel(engine, texts, "Name", 52, kDark, ui::HorizontalAlign::Left);
  name->GetComponent<ui::RectTransform>()->SetAnchors({0, 0.5f}, {1, 1});
  ui::Label* level = AddLabel(engine, texts, "Level", 40, kDark, ui::HorizontalAlign::Left);
  level->GetComponent<ui::RectTransform>()->SetAnchors({0, 0}, {1, 0.5f});
  ui::Button* upgrade = AddButton(engine, "Upgrade", row, {{1.0f, 0.5f}, {-40, 0}, {260, 110}, {1.0f, 0.5f}}, kAccent);
  ui::Label* price = AddLabel(engine, &upgrade->gameObject(), "Price", 50, Color(1.0f));
  ui::Button* rewarded = AddButton(engine, "UpgradeRewarded", row, {{1.0f, 0.5f}, {-320, 0}, {110, 110}, {1.0f, 0.5f}},
                                   Color(0.98f, 0.7f, 0.2f, 1.0f), "AD");
  GameObject* maxPanel = Element(engine, "MaxLevel", row, {{1.0f, 0.5f}, {-40, 0}, {260, 110}, {1.0f, 0.5f}});
  AddImage(maxPanel, Color(0.6f, 0.6f, 0.65f, 1.0f), -1, false);
  AddLabel(engine, maxPanel, "Caption", 48, Color(1.0f))->SetText("MAX");
  maxPanel->SetActive(false);
  rewarded->gameObject().SetActive(false);
  view->level = level;
  view->name = name;
  view->btnPrice = price;
  view->upgrade = upgrade;
  view->upgradeRewarded = rewarded;
  view->maxLevelPanel = maxPanel;
  return row;
}

GameObject* BuildUpgradeGroup(engine::Engine& engine) {
  // A header (icon, title, lock) over the rows; the group grows with its rows.
  GameObject* group =
      Element(engine, "UpgradesContainerItem", nullptr, {{0.5f, 1.0f}, {0, 0}, {960, 200}, {0.5f, 1.0f}});
  AddImage(group, kPanel, -1, false);
  auto* list = group->AddComponent<ui::VerticalList>();
  list->paddingTop = 10;
  list->paddingBottom = 20;
  list->spacing = 10;
  auto* view = group->AddComponent<UpgradesContainerItemView>();
  GameObject* header = Element(engine, "Header", group, {{0.5f, 1.0f}, {0, 0}, {0, 110}, {0.5f, 1.0f}});
  GameObject* icon = Element(engine, "Icon", header, {{0.0f, 0.5f}, {20, 0}, {110, 110}, {0.0f, 0.5f}});
  ui::Label* name = AddLabel(engine, header, "Name", 56, kDark, ui::HorizontalAlign::Left);
  auto* nameRect = name->GetComponent<ui::RectTransform>();
  nameRect->sizeDelta = {-170, 0};
  nameRect->anchoredPosition = {65, 0};
  GameObject* lock = Element(engine, "Lock", header, {{1.0f, 0.5f}, {-30, 0}, {90, 90}, {1.0f, 0.5f}});
  AddImage(lock, Color(1.0f), kLockIcon, false);
  lock->SetActive(false);
  GameObject* rows = Element(engine, "Rows", group, {{0.5f, 1.0f}, {0, 0}, {0, 0}, {0.5f, 1.0f}});
  rows->AddComponent<ui::VerticalList>()->spacing = 10;
  view->icon = AddImage(icon, Color(1.0f), -1, false);
  view->name = name;
  view->upgradeItemsContainer = rows;
  view->lockUpgrade = lock;
  view->upgradeItemViewPrefab = kUpgradeRowTemplate;
  return group;
}

GameObject* BuildDot(engine::Engine& engine, float size) {
  GameObject* dot = Element(engine, "Dot", nullptr, {{0.5f, 0.5f}, {0, 0}, {size, size}});
  AddImage(dot, Color(1.0f, 1.0f, 1.0f, 0.9f), kDotIcon, false);
  return dot;
}

UpgradeWindow* BuildUpgradeWindow(engine::Engine& engine, GameObject* canvas) {
  GameObject* root = Stretched(engine, "UpgradeWindow", canvas);
  auto* window = root->AddComponent<UpgradeWindow>();
  window->backgroundBtn = AddButton(engine, "Background", root, {}, kShade);
  window->backgroundBtn->GetComponent<ui::RectTransform>()->Stretch();
  GameObject* panel = Element(engine, "Panel", root, {{0.5f, 0.5f}, {0, -60}, {1000, 1500}});
  AddImage(panel, Color(0.95f, 0.96f, 0.98f, 1.0f));
  window->close = AddButton(engine, "Close", panel, {{1.0f, 1.0f}, {20, 20}, {110, 110}, {1.0f, 1.0f}},
                            Color(0.9f, 0.3f, 0.3f, 1.0f), "X");
  const char* tabNames[3] = {"Tab1", "Tab2", "Tab3"};
  engine::Ref<ui::Button>* buttons[3] = {&window->tabBtn1, &window->tabBtn2, &window->tabBtn3};
  engine::Ref<ui::Label>* labels[3] = {&window->textBtn1, &window->textBtn2, &window->textBtn3};
  const char* titles[3] = {"LAB", "ROCKET", "WORKER"};
  for (int i = 0; i < 3; ++i) {
    ui::Button* tab = AddButton(engine, tabNames[i], panel,
                                {{0.0f, 1.0f}, {40.0f + 310.0f * static_cast<float>(i), -20}, {300, 110}, {0.0f, 1.0f}},
                                UpgradeWindow::kTabColor);
    ui::Label* text = AddLabel(engine, &tab->gameObject(), "Text", 48, Color(1.0f));
    text->SetText(titles[i]);
    *buttons[i] = tab;
    *labels[i] = text;
    GameObject* page = Stretched(engine, "Page", panel);
    auto* pageRect = page->GetComponent<ui::RectTransform>();
    pageRect->sizeDelta = {-40, -170};
    pageRect->anchoredPosition = {0, -75};
    GameObject* container = Element(engine, "Container", page, {{0.5f, 1.0f}, {0, 0}, {960, 0}, {0.5f, 1.0f}});
    container->AddComponent<ui::VerticalList>()->spacing = 24;
    auto* tabView = page->AddComponent<TabView>();
    tabView->container = container;
    window->tabs.push_back(tabView);
  }
  window->upgradesContainerItemPrefab = kUpgradeGroupTemplate;
  root->SetActive(false);
  return window;
}

// The effects and music switches in a top corner of a screen (right: 1, left: 0).
void BuildSoundButtons(engine::Engine& engine, GameObject* screen, float side) {
  const float inward = side > 0.5f ? -1.0f : 1.0f;
  GameObject* root =
      Element(engine, "SoundButtons", screen, {{side, 1.0f}, {40.0f * inward, -60}, {250, 110}, {side, 1.0f}});
  auto* buttons = root->AddComponent<SoundButtons>();
  const auto add = [&](const char* name, float x, int icon, engine::Ref<GameObject>& off) {
    ui::Button* button = AddButton(engine, name, root, {{side, 0.5f}, {x * inward, 0}, {110, 110}, {side, 0.5f}},
                                   Color(0.0f, 0.0f, 0.0f, 0.35f));
    AddImage(Stretched(engine, "Icon", &button->gameObject(), 12.0f), Color(1.0f), icon, false);
    GameObject* slash = Stretched(engine, "Off", &button->gameObject(), 8.0f);
    AddImage(slash, Color(1.0f), kSlashIcon, false);
    slash->SetActive(false);
    off = slash;
    return button;
  };
  // Effects then music, read from the left in either corner.
  const bool right = side > 0.5f;
  buttons->effects = add("Effects", right ? 130.0f : 0.0f, kSpeakerIcon, buttons->effectsOff);
  buttons->music = add("Music", right ? 0.0f : 130.0f, kMusicIcon, buttons->musicOff);
  buttons->Construct(engine.Get<SoundService>());
}

IdleGameScreen* BuildIdleGameScreen(engine::Engine& engine, GameObject* canvas) {
  GameObject* root = Stretched(engine, "IdleGameScreen", canvas);
  auto* screen = root->AddComponent<IdleGameScreen>();
  GameObject* counter = Element(engine, "SoftCounter", root, {{0.5f, 1.0f}, {0, -60}, {420, 110}, {0.5f, 1.0f}});
  AddImage(counter, Color(0.0f, 0.0f, 0.0f, 0.35f), -1, false);
  screen->soft = AddLabel(engine, counter, "Soft", 64, Color(1.0f));
  GameObject* panel = Element(engine, "ButtonsPanel", root, {{1.0f, 1.0f}, {-30, -200}, {180, 180}, {1.0f, 1.0f}});
  AddImage(panel, Color(1.0f, 1.0f, 1.0f, 0.3f), -1, false);
  screen->buttonsPanel = panel;
  screen->upgradesShow =
      AddButton(engine, "UpgradesShow", root, {{1.0f, 1.0f}, {-45, -215}, {150, 150}, {1.0f, 1.0f}}, kAccent, "UP");
  panel->SetActive(false);
  screen->upgradesShow->gameObject().SetActive(false);
  BuildSoundButtons(engine, root, 0.0f);
  return screen;
}

GlobalMapGameScreen* BuildGlobalMapGameScreen(engine::Engine& engine, GameObject* canvas) {
  GameObject* root = Stretched(engine, "GlobalMapGameScreen", canvas);
  auto* screen = root->AddComponent<GlobalMapGameScreen>();
  GameObject* aim = Element(engine, "Aim", root, {{0.5f, 0.5f}, {0, 0}, {160, 160}});
  AddImage(aim, Color(1.0f, 0.3f, 0.3f, 0.9f), kDotIcon, false);
  auto* generator = aim->AddComponent<AimRadiusGenerator>();
  generator->centeAim = aim->GetComponent<ui::RectTransform>();
  generator->radiusElementPrefab = kAimDotTemplate;
  generator->halfRadiusElementPrefab = kAimHalfDotTemplate;
  screen->aim = aim;
  screen->aimRadiusGenerator = generator;
  screen->attack = AddButton(engine, "Attack", root, {{0.5f, 0.0f}, {0, 160}, {520, 170}, {0.5f, 0.0f}},
                             Color(0.9f, 0.25f, 0.2f, 1.0f), "ATTACK");
  screen->back = AddButton(engine, "Back", root, {{0.0f, 1.0f}, {40, -60}, {150, 150}, {0.0f, 1.0f}}, kDark, "<");
  GameObject* tutor = Element(engine, "SwipeTutor", root, {{0.5f, 0.0f}, {0, 420}, {700, 110}, {0.5f, 0.0f}});
  AddLabel(engine, tutor, "Text", 56, Color(1.0f))->SetText("SWIPE TO AIM");
  screen->swipeTutor = tutor;
  GameObject* outOfRange = Element(engine, "OutOfRange", root, {{0.5f, 0.5f}, {0, 260}, {800, 110}});
  AddLabel(engine, outOfRange, "Text", 56, Color(1.0f, 0.35f, 0.3f, 1.0f))->SetText("OUT OF RANGE");
  screen->outOfRangeMsg = outOfRange;
  GameObject* range = Element(engine, "Range", root, {{0.5f, 1.0f}, {0, -220}, {700, 100}, {0.5f, 1.0f}});
  screen->range = AddLabel(engine, range, "Text", 64, Color(1.0f));

  BuildSoundButtons(engine, root, 1.0f);  // before the result panel, which covers them when it shows

  GameObject* result = Stretched(engine, "AttackResult", root);
  auto* widget = result->AddComponent<AttackResultWidget>();
  widget->backgroundBtn = AddButton(engine, "Background", result, {}, kShade);
  widget->backgroundBtn->GetComponent<ui::RectTransform>()->Stretch();
  GameObject* panel = Element(engine, "Panel", result, {{0.5f, 0.5f}, {0, 0}, {900, 800}});
  AddImage(panel, kPanel);
  GameObject* earned = Element(engine, "Earned", panel, {{0.5f, 1.0f}, {0, -120}, {800, 140}, {0.5f, 1.0f}});
  widget->earnedCoins = AddLabel(engine, earned, "Text", 80, kDark);
  widget->rewardBtn = AddButton(engine, "Reward", panel, {{0.5f, 0.0f}, {0, 300}, {600, 160}, {0.5f, 0.0f}}, kAccent);
  widget->rewardCoins = AddLabel(engine, &widget->rewardBtn->gameObject(), "Text", 70, Color(1.0f));
  widget->continueBtn = AddButton(engine, "Continue", panel, {{0.5f, 0.0f}, {0, 120}, {400, 110}, {0.5f, 0.0f}},
                                  Color(0.6f, 0.62f, 0.68f, 1.0f), "CONTINUE");
  widget->continueFirstBtn = AddButton(engine, "ContinueFirst", panel,
                                       {{0.5f, 0.0f}, {0, 300}, {600, 160}, {0.5f, 0.0f}}, kAccent, "CONTINUE");
  widget->continueFirstBtn->gameObject().SetActive(false);
  result->SetActive(false);
  screen->attackResultWidget = widget;
  return screen;
}

// The opening wipe, over everything: the scene shows through a rocket-shaped hole (the picture's
// middle) that grows from nothing; the picture's rim and four bands around it cover the rest of
// the screen in the wipe's tint, whatever the hole's size.
SceneTransition* BuildSceneTransition(engine::Engine& engine, GameObject* canvas) {
  const Color tint = kDark;
  constexpr float kFar = 40000.0f;  // farther than any screen reaches from the hole
  GameObject* wipe = Element(engine, "SceneTransition", canvas, {{0.0f, 0.0f}, {0, 0}, {0, 0}});
  auto* transition = wipe->AddComponent<SceneTransition>();
  transition->silhouette = wipe->GetComponent<ui::RectTransform>();
  transition->silhouetteImage = AddImage(wipe, tint, kSilhouetteIcon, false);
  transition->silhouetteImages = {ui::Sprite{kSilhouetteIcon}};
  struct Band {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size;
  };
  const Band bands[] = {{"Left", {0, 0}, {0, 1}, {1, 0.5f}, {kFar, 2 * kFar}},
                        {"Right", {1, 0}, {1, 1}, {0, 0.5f}, {kFar, 2 * kFar}},
                        {"Below", {0, 0}, {1, 0}, {0.5f, 1}, {0, kFar}},
                        {"Above", {0, 1}, {1, 1}, {0.5f, 0}, {0, kFar}}};
  for (const Band& band : bands) {
    GameObject* cover = ui::CreateUIObject(engine, band.name, wipe);
    auto* rect = cover->GetComponent<ui::RectTransform>();
    rect->SetAnchors(band.anchorMin, band.anchorMax);
    rect->pivot = band.pivot;
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = band.size;
    AddImage(cover, tint, -1, false);
  }
  return transition;
}

GameObject* WorldCanvas(engine::Engine& engine, const char* name, GameObject* parent, const Vector2& size,
                        const engine::Vector3& offset) {
  GameObject* object = ui::CreateUIObject(engine, name, parent);
  object->GetComponent<ui::RectTransform>()->SetSize(size);
  auto* canvas = object->AddComponent<ui::Canvas>();
  canvas->mode = ui::CanvasMode::World;
  canvas->worldOffset = offset;
  return object;
}

}  // namespace

void RegisterUITemplates(engine::Engine& engine) {
  if (engine.HasTemplate(kUpgradeGroupTemplate)) return;
  engine.RegisterTemplate(kUpgradeGroupTemplate, [](engine::Engine& e) { return BuildUpgradeGroup(e); });
  engine.RegisterTemplate(kUpgradeRowTemplate, [](engine::Engine& e) { return BuildUpgradeRow(e); });
  engine.RegisterTemplate(kAimDotTemplate, [](engine::Engine& e) { return BuildDot(e, 36.0f); });
  engine.RegisterTemplate(kAimHalfDotTemplate, [](engine::Engine& e) { return BuildDot(e, 24.0f); });
}

namespace {
// The line that says progress is not being kept, across the top of the screen below the money.
void BuildStorageBanner(engine::Engine& engine, GameObject* canvas) {
  GameObject* holder = Stretched(engine, "StorageBanner", canvas);
  auto* banner = holder->AddComponent<StorageBanner>();
  GameObject* panel = Element(engine, "Panel", holder, {{0.5f, 1.0f}, {0, -330}, {1000, 96}, {0.5f, 1.0f}});
  AddImage(panel, Color(0.75f, 0.16f, 0.14f, 0.92f), -1, false);
  banner->panel = panel;
  banner->text = AddLabel(engine, panel, "Text", 42, Color(1.0f));
  panel->SetActive(false);
}
}  // namespace

UIView* BuildUIView(engine::Engine& engine) {
  RegisterUITemplates(engine);
  GameObject* canvas = ui::CreateUIObject(engine, "UICanvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  auto* view = canvas->AddComponent<UIView>();
  GameObject* control = Stretched(engine, "ControlPanel", canvas);  // the joystick's area: takes no taps
  view->controlPanel = control;
  view->idleGameScreen = BuildIdleGameScreen(engine, canvas);
  view->globalMapGameScreen = BuildGlobalMapGameScreen(engine, canvas);
  view->upgradeWindow = BuildUpgradeWindow(engine, canvas);
  BuildStorageBanner(engine, canvas);

  view->sceneTransition = BuildSceneTransition(engine, canvas);
  return view;
}

RocketStatsWidget* BuildRocketStatsWidget(engine::Engine& engine, GameObject* parent) {
  GameObject* canvas = WorldCanvas(engine, "RocketStats", parent, {420, 260}, {0, 3, 0});
  AddImage(canvas, Color(0.0f, 0.0f, 0.0f, 0.45f), -1, false);
  auto* widget = canvas->AddComponent<RocketStatsWidget>();
  const char* names[3] = {"Distance", "Radius", "Damage"};
  const Color colors[3] = {Color(0.3f, 0.6f, 1.0f, 1.0f), Color(1.0f, 0.6f, 0.2f, 1.0f), Color(1.0f, 0.3f, 0.3f, 1.0f)};
  engine::Ref<ui::Label>* values[3] = {&widget->distanceValue, &widget->radiusValue, &widget->damageValue};
  engine::Ref<ui::Slider>* bars[3] = {&widget->distanceProgress, &widget->radiusProgress, &widget->damageProgress};
  for (int i = 0; i < 3; ++i) {
    const float y = -20.0f - 80.0f * static_cast<float>(i);
    GameObject* value = Element(engine, names[i], canvas, {{0.0f, 1.0f}, {20, y}, {160, 60}, {0.0f, 1.0f}});
    *values[i] = AddLabel(engine, value, "Value", 40, Color(1.0f), ui::HorizontalAlign::Left);
    *bars[i] = AddBar(engine, "Bar", canvas, {{0.0f, 1.0f}, {190, y - 15}, {210, 30}, {0.0f, 1.0f}}, colors[i]);
  }
  return widget;
}

CityStatsWidget* BuildCityStatsWidget(engine::Engine& engine, GameObject* parent) {
  GameObject* canvas = WorldCanvas(engine, "CityStats", parent, {300, 200}, {0, 0.5f, 0});
  auto* widget = canvas->AddComponent<CityStatsWidget>();
  GameObject* panel = Element(engine, "HealthPanel", canvas, {{0.5f, 0.0f}, {0, 0}, {280, 80}, {0.5f, 0.0f}});
  widget->healthBar = AddBar(engine, "HealthBar", panel, {{0.5f, 0.0f}, {0, 0}, {280, 30}, {0.5f, 0.0f}},
                             Color(0.9f, 0.25f, 0.25f, 1.0f));
  GameObject* text = Element(engine, "Health", panel, {{0.5f, 1.0f}, {0, 0}, {280, 50}, {0.5f, 1.0f}});
  widget->health = AddLabel(engine, text, "Text", 36, Color(1.0f));
  GameObject* bubble = Element(engine, "RewardBubble", canvas, {{0.5f, 1.0f}, {0, 0}, {240, 90}, {0.5f, 1.0f}});
  AddImage(bubble, kPanel, -1, false);
  widget->reward = AddLabel(engine, bubble, "Text", 44, kDark);
  widget->healthPanel = panel;
  widget->rewardBubble = bubble;
  panel->SetActive(false);
  bubble->SetActive(false);
  return widget;
}

LaboratorySelectView BuildLaboratorySelect(engine::Engine& engine, GameObject* parent) {
  // The button and the message sit below the canvas's centre (the laboratory), so that they leave
  // the space over it to the laboratory's bubble.
  GameObject* canvas = WorldCanvas(engine, "SelectLab", parent, {360, 520}, {0, 0, 0});
  LaboratorySelectView view;
  view.selectLab =
      AddButton(engine, "Select", canvas, {{0.5f, 0.0f}, {0, 0}, {340, 120}, {0.5f, 0.0f}}, kAccent, "SELECT");
  GameObject* message = Element(engine, "NewLabUnlocked", &view.selectLab->gameObject(),
                                {{0.5f, 1.0f}, {0, 20}, {360, 100}, {0.5f, 0.0f}});
  AddImage(message, Color(0.98f, 0.78f, 0.2f, 1.0f), -1, false);
  AddLabel(engine, message, "Text", 44, kDark)->SetText("NEW LAB!");
  view.newLabUnlocked = message;
  view.selectLab->gameObject().SetActive(false);
  return view;
}

}  // namespace game
