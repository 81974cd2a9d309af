/*
 * Builds the whole interface in code: small helpers make rectangles, images, labels, buttons and
 * bars, the screen builders combine them and fill the widgets' reference fields, and BuildUIView
 * puts the screens on one canvas. Later siblings are drawn over earlier ones, so the order of
 * creation is the order of layers. Rows, groups and aim dots are registered as templates instead,
 * to be made by name. The world builders each make a canvas of their own under a parent in the
 * scene. Binding the screens to their records comes later, through UIView.
 */
#include "game/ui/UIViewBuilder.hpp"

#include <algorithm>

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Style.hpp"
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
namespace style = engine::ui::style;

// Icon sheet pictures used by the default layout.
constexpr int kLockIcon = 13;
// The pictures from here on have no name in IconSprite, so a change to the sheet must be carried
// over to these numbers.
constexpr int kSilhouetteIcon = 14;
constexpr int kDotIcon = 15;
constexpr int kSpeakerIcon = 9;
constexpr int kMusicIcon = 10;
constexpr int kSlashIcon = 11;


// Where an element sits in its parent, written by callers in this order. Anchor and pivot are
// fractions from the lower left; position runs from anchor to pivot, with y upward. {{1, 0.5},
// {-30, 0}, {290, 100}, {1, 0.5}} is a 290 by 100 box at mid height whose right edge stays 30
// inside the parent's right edge.
struct Place {
  Vector2 anchor{0.5f, 0.5f};
  Vector2 position{0.0f};
  Vector2 size{100.0f, 100.0f};
  Vector2 pivot{0.5f, 0.5f};
};

// Both anchors are put on one point, so the size is fixed and does not follow the parent. The
// parent may be null, as it is for the templates.
GameObject* Element(engine::Engine& engine, const char* name, GameObject* parent, const Place& place) {
  GameObject* object = ui::CreateUIObject(engine, name, parent);
  auto* rt = object->GetComponent<ui::RectTransform>();
  rt->anchorMin = rt->anchorMax = place.anchor;
  rt->pivot = place.pivot;
  rt->anchoredPosition = place.position;
  rt->SetSize(place.size);
  return object;
}

// Follows the parent's size, less the inset at each side. Callers that need uneven margins then
// set sizeDelta and anchoredPosition: sizeDelta {-180, 0} with position {80, 0} leaves 90 + 80 =
// 170 at the left and 90 - 80 = 10 at the right.
GameObject* Stretched(engine::Engine& engine, const char* name, GameObject* parent, float inset = 0.0f) {
  GameObject* object = ui::CreateUIObject(engine, name, parent);
  object->GetComponent<ui::RectTransform>()->Stretch(inset);
  return object;
}

// Sprite -1 gives a plain coloured area. Decoration passes takesTaps false, so that it does not
// catch the taps meant for what lies behind it.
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

// A label standing over the 3D world: outlined, so it reads on any ground.
ui::Label* AddWorldLabel(engine::Engine& engine, GameObject* parent, const char* name, float size, const Color& color) {
  ui::Label* label = AddLabel(engine, parent, name, size, color);
  label->outline = style::kTextOutline;
  return label;
}

// The caption is 42% of the height but at least kTextSmall: a button 170 high asks for 71.4.
// Without a caption the caller adds its own text or icon as a child. Callers that pass an empty
// Place stretch the button afterwards.
ui::Button* AddButton(engine::Engine& engine, const char* name, GameObject* parent, const Place& place,
                      const Color& color, const char* caption = nullptr) {
  GameObject* object = Element(engine, name, parent, place);
  ui::Image* face = AddImage(object, color);
  face->cornerRadius = style::kButtonCornerRadius;
  face->shadow = true;
  auto* button = object->AddComponent<ui::Button>();
  if (caption) {
    AddLabel(engine, object, "Caption", std::max(style::kTextSmall, place.size.y * 0.42f), style::kOnColour)
        ->SetText(caption);
  }
  return button;
}

// A button that is the shade over the whole screen behind a modal panel: square, no shadow.
void MakeShade(ui::Button& button) {
  if (ui::Image* image = button.image()) {
    image->cornerRadius = 0.0f;
    image->shadow = false;
  }
}

// A back with a fill that the slider controls; neither takes taps, so the bar only displays. It
// starts full, in step with the 1.0 that the rocket's progress values start from.
ui::Slider* AddBar(engine::Engine& engine, const char* name, GameObject* parent, const Place& place,
                   const Color& fillColor) {
  GameObject* bar = Element(engine, name, parent, place);
  AddImage(bar, style::kBarBack, -1, false);
  GameObject* fill = ui::CreateUIObject(engine, "Fill", bar);
  AddImage(fill, fillColor, -1, false);
  auto* slider = bar->AddComponent<ui::Slider>();
  slider->fillRect = fill->GetComponent<ui::RectTransform>();
  slider->SetValue(1.0f);
  return slider;
}

// Builds a row without a parent, for use as a template. The Upgrade button and the MAX panel have
// the same rectangle, with the reward button left of them; MAX and the reward button start hidden,
// so a new row shows the plain upgrade.
GameObject* BuildUpgradeRow(engine::Engine& engine) {
  GameObject* row = Element(engine, "UpgradeItem", nullptr, {{0.5f, 1.0f}, {0, 0}, {900, 180}, {0.5f, 1.0f}});
  AddImage(row, style::kPanelInner, -1, false)->cornerRadius = style::kButtonCornerRadius;
  auto* view = row->AddComponent<UpgradeItemView>();
  GameObject* texts = Stretched(engine, "Texts", row);
  auto* textsRect = texts->GetComponent<ui::RectTransform>();
  textsRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // Width and shift together leave kInset at the left and 460 + kGap at the right, where the
  // buttons stand: half the lost width plus the shift is the left margin, and minus the shift the
  // right one. The -20 in height is 10 above and 10 below.
  textsRect->sizeDelta = {-(style::kInset + 460.0f + style::kGap), -20.0f};
  textsRect->anchoredPosition = {(style::kInset - 460.0f - style::kGap) * 0.5f, 0.0f};
  ui::Label* name = AddLabel(engine, texts, "Name", style::kTextBody, style::kInk, ui::HorizontalAlign::Left);
  name->GetComponent<ui::RectTransform>()->SetAnchors({0, 0.5f}, {1, 1});
  ui::Label* level = AddLabel(engine, texts, "Level", style::kTextSmall, style::kInk, ui::HorizontalAlign::Left);
  level->GetComponent<ui::RectTransform>()->SetAnchors({0, 0}, {1, 0.5f});
  ui::Button* upgrade =
      AddButton(engine, "Upgrade", row, {{1.0f, 0.5f}, {-style::kInset, 0}, {290, style::kButton}, {1.0f, 0.5f}},
                style::kPrimary);
  ui::Label* price = AddLabel(engine, &upgrade->gameObject(), "Price", style::kTextButton, style::kOnColour);
  // Its right edge is one gap left of the 290 wide Upgrade button, so that width must change in
  // all three places.
  ui::Button* rewarded = AddButton(
      engine, "UpgradeRewarded", row,
      {{1.0f, 0.5f}, {-style::kInset - 290 - style::kGap, 0}, {style::kButton, style::kButton}, {1.0f, 0.5f}},
      style::kReward, "AD");
  GameObject* maxPanel =
      Element(engine, "MaxLevel", row, {{1.0f, 0.5f}, {-style::kInset, 0}, {290, style::kButton}, {1.0f, 0.5f}});
  AddImage(maxPanel, style::kSecondary, -1, false)->cornerRadius = style::kButtonCornerRadius;
  AddLabel(engine, maxPanel, "Caption", style::kTextButton, style::kOnColour)->SetText("MAX");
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

// Also built without a parent, as a template. The outer list stacks the header over the rows, and
// the inner list stacks the rows added later. Title and lock share one rectangle in the header, so
// showing both would put one over the other: the lock starts hidden.
GameObject* BuildUpgradeGroup(engine::Engine& engine) {
  // A header (icon and title, or icon, lock and what unlocks it) over the rows; the group grows with its rows.
  GameObject* group =
      Element(engine, "UpgradesContainerItem", nullptr, {{0.5f, 1.0f}, {0, 0}, {960, 200}, {0.5f, 1.0f}});
  AddImage(group, style::kPanel, -1, false)->cornerRadius = style::kCornerRadius;
  auto* list = group->AddComponent<ui::VerticalList>();
  list->paddingTop = 16;
  list->paddingBottom = 24;
  list->spacing = 12;
  list->paddingSide = 16;
  auto* view = group->AddComponent<UpgradesContainerItemView>();
  GameObject* header = Element(engine, "Header", group, {{0.5f, 1.0f}, {0, 0}, {0, 140}, {0.5f, 1.0f}});
  GameObject* icon = Element(engine, "Icon", header, {{0.0f, 0.5f}, {style::kGap, 0}, {120, 120}, {0.0f, 0.5f}});
  ui::Label* name = AddLabel(engine, header, "Name", style::kTextTitle, style::kInk, ui::HorizontalAlign::Left);
  auto* nameRect = name->GetComponent<ui::RectTransform>();
  // Leaves 170 at the left and 10 at the right. The icon ends at kGap + 120, so the title clears
  // it while kGap stays under 50.
  nameRect->sizeDelta = {-180, 0};
  nameRect->anchoredPosition = {80, 0};
  GameObject* lock = Stretched(engine, "Lock", header);
  auto* lockRect = lock->GetComponent<ui::RectTransform>();
  lockRect->sizeDelta = {-180, 0};
  lockRect->anchoredPosition = {80, 0};
  AddImage(Element(engine, "LockIcon", lock, {{0.0f, 0.5f}, {0, 0}, {100, 100}, {0.0f, 0.5f}}), style::kPlain,
           kLockIcon, false);
  ui::Label* hint = AddLabel(engine, lock, "Unlocks", style::kTextSmall, style::kInkSoft, ui::HorizontalAlign::Left);
  hint->GetComponent<ui::RectTransform>()->sizeDelta = {-130, 0};
  hint->GetComponent<ui::RectTransform>()->anchoredPosition = {65, 0};
  hint->SetText("Build it in the lab to unlock");
  lock->SetActive(false);
  GameObject* rows = Element(engine, "Rows", group, {{0.5f, 1.0f}, {0, 0}, {0, 0}, {0.5f, 1.0f}});
  rows->AddComponent<ui::VerticalList>()->spacing = 12;
  view->icon = AddImage(icon, style::kPlain, -1, false);
  view->name = name;
  view->upgradeItemsContainer = rows;
  view->lockUpgrade = lock;
  view->upgradeItemViewPrefab = kUpgradeRowTemplate;
  return group;
}

// The strip along the top of a screen that the world's bubbles never draw over.
void TopBar(engine::Engine& engine, GameObject* screen, float height) {
  GameObject* bar = Element(engine, "TopBar", screen, {{0.5f, 1.0f}, {0, 0}, {0, height}, {0.5f, 1.0f}});
  auto* rect = bar->GetComponent<ui::RectTransform>();
  // With the anchors spread over the top edge, the width of 0 given above means the full width of
  // the screen.
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  bar->AddComponent<ui::TopBar>();
}

GameObject* BuildDot(engine::Engine& engine, float size) {
  GameObject* dot = Element(engine, "Dot", nullptr, {{0.5f, 0.5f}, {0, 0}, {size, size}});
  AddImage(dot, style::kAimDots, kDotIcon, false);
  return dot;
}

// The window: a title bar with the close button, the tabs below it, and under them the pages, each
// a scroll view of upgrade groups with a line that says what shows there while it is empty.
UpgradeWindow* BuildUpgradeWindow(engine::Engine& engine, GameObject* canvas) {
  GameObject* root = Stretched(engine, "UpgradeWindow", canvas);
  auto* window = root->AddComponent<UpgradeWindow>();
  window->backgroundBtn = AddButton(engine, "Background", root, {}, style::kShade);
  window->backgroundBtn->GetComponent<ui::RectTransform>()->Stretch();
  MakeShade(*window->backgroundBtn);
  GameObject* panel = Stretched(engine, "Panel", root);
  auto* panelRect = panel->GetComponent<ui::RectTransform>();
  constexpr float kTop = 150.0f, kBottom = 90.0f, kSide = 30.0f;
  // Shrinks the stretched panel by 60 across and 240 down, and the shift of (90 - 150) / 2 = -30
  // turns that height into margins of 150 at the top and 90 at the bottom.
  panelRect->sizeDelta = {-2.0f * kSide, -(kTop + kBottom)};
  panelRect->anchoredPosition = {0.0f, (kBottom - kTop) * 0.5f};
  ui::Image* panelImage = AddImage(panel, style::kWindow);
  panelImage->cornerRadius = style::kCornerRadius;
  panelImage->shadow = true;

  constexpr float kTitleBar = 180.0f, kTabs = style::kButton + 2.0f * style::kGap;
  GameObject* title = Element(engine, "Title", panel, {{0.0f, 1.0f}, {style::kInset + 10, 0}, {600, kTitleBar}, {0.0f, 1.0f}});
  AddLabel(engine, title, "Text", style::kTextTitle, style::kInk, ui::HorizontalAlign::Left)->SetText("UPGRADES");
  window->close = AddButton(engine, "Close", panel,
                            {{1.0f, 1.0f}, {-style::kGap, -(kTitleBar - style::kButton) * 0.5f},
                             {style::kButton, style::kButton}, {1.0f, 1.0f}},
                            style::kDanger, "X");
  const char* tabNames[3] = {"Tab1", "Tab2", "Tab3"};
  // Pointers to the window's own fields, so the loop below fills them in place. The arrays run in
  // the same order: index 0 is the LAB tab in each.
  engine::Ref<ui::Button>* buttons[3] = {&window->tabBtn1, &window->tabBtn2, &window->tabBtn3};
  engine::Ref<ui::Label>* labels[3] = {&window->textBtn1, &window->textBtn2, &window->textBtn3};
  const char* titles[3] = {"LAB", "ROCKET", "WORKER"};
  const char* emptyLines[3] = {"Build a factory, then upgrade it here", "Rocket upgrades will show here",
                               "Worker upgrades will show here"};
  for (int i = 0; i < 3; ++i) {
    // Three equal tabs across the panel, with a gap between them and at the sides.
    GameObject* slot = Stretched(engine, "TabSlot", panel);
    auto* slotRect = slot->GetComponent<ui::RectTransform>();
    // Each slot is a third of the panel less one gap, and the outer two are moved inward by half a
    // gap. With a panel of 1020 and a gap of 20 the tabs run from 20 to 340, 350 to 670 and 680 to
    // 1000.
    slotRect->SetAnchors({static_cast<float>(i) / 3.0f, 1.0f}, {static_cast<float>(i + 1) / 3.0f, 1.0f});
    slotRect->pivot = {0.5f, 1.0f};
    slotRect->sizeDelta = {-style::kGap, style::kButton};
    slotRect->anchoredPosition = {(1.0f - static_cast<float>(i)) * style::kGap * 0.5f, -kTitleBar};
    ui::Button* tab = AddButton(engine, tabNames[i], slot, {}, UpgradeWindow::kTabColor);
    tab->GetComponent<ui::RectTransform>()->Stretch();
    ui::Label* text = AddLabel(engine, &tab->gameObject(), "Text", style::kTextButton, style::kOnColour);
    text->SetText(titles[i]);
    *buttons[i] = tab;
    *labels[i] = text;
    // The three pages lie on the same rectangle, below the tabs, and none is hidden here, so
    // showing one alone means hiding the others.
    GameObject* page = Stretched(engine, "Page", panel);
    auto* pageRect = page->GetComponent<ui::RectTransform>();
    const float pageTop = kTitleBar + kTabs, pageBottom = style::kGap;
    pageRect->sizeDelta = {-2.0f * style::kGap, -(pageTop + pageBottom)};
    pageRect->anchoredPosition = {0.0f, (pageBottom - pageTop) * 0.5f};
    AddImage(page, Color(1.0f, 1.0f, 1.0f, 0.0f));  // catches drags between the groups
    GameObject* container = Element(engine, "Container", page, {{0.5f, 1.0f}, {0, 0}, {0, 0}, {0.5f, 1.0f}});
    auto* containerRect = container->GetComponent<ui::RectTransform>();
    containerRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    auto* list = container->AddComponent<ui::VerticalList>();
    list->spacing = style::kGap;
    list->paddingBottom = style::kGap;
    auto* scroll = page->AddComponent<ui::ScrollView>();
    scroll->content = containerRect;
    // A child of the page, not of the container: TabView counts the container's children as
    // groups, and this line would count as one.
    GameObject* empty = Element(engine, "Empty", page, {{0.5f, 1.0f}, {0, -80}, {900, 120}, {0.5f, 1.0f}});
    AddLabel(engine, empty, "Text", style::kTextBody, style::kInkSoft)->SetText(emptyLines[i]);
    auto* tabView = page->AddComponent<TabView>();
    tabView->container = container;
    tabView->emptyMessage = empty;
    window->tabs.push_back(tabView);
  }
  window->upgradesContainerItemPrefab = kUpgradeGroupTemplate;
  root->SetActive(false);
  return window;
}

// The top strip of a screen: a corner's two switches (or the back button) at each side, the money
// counter between them, all one height.
constexpr float kTopInset = 60.0f, kCornerInset = 40.0f, kSwitch = style::kButtonSmallest, kSwitchGap = 16.0f;
// What a corner's pair takes up from the screen's side: 40 of inset, two switches and 16 between
// them. The money counter's width is worked out from it, so a wider pair narrows the counter.
constexpr float kCornerWidth = kCornerInset + 2.0f * kSwitch + kSwitchGap;

// The effects and music switches in a top corner of a screen (right: 1, left: 0).
void BuildSoundButtons(engine::Engine& engine, GameObject* screen, float side) {
  const float inward = side > 0.5f ? -1.0f : 1.0f;
  GameObject* root = Element(engine, "SoundButtons", screen,
                             {{side, 1.0f}, {kCornerInset * inward, -kTopInset}, {2.0f * kSwitch + kSwitchGap, kSwitch},
                              {side, 1.0f}});
  auto* buttons = root->AddComponent<SoundButtons>();
  const auto add = [&](const char* name, float x, int icon, engine::Ref<GameObject>& off) {
    ui::Button* button =
        AddButton(engine, name, root, {{side, 0.5f}, {x * inward, 0}, {kSwitch, kSwitch}, {side, 0.5f}}, style::kHudBack);
    AddImage(Stretched(engine, "Icon", &button->gameObject(), 12.0f), style::kPlain, icon, false);
    GameObject* slash = Stretched(engine, "Off", &button->gameObject(), 8.0f);
    AddImage(slash, style::kPlain, kSlashIcon, false);
    slash->SetActive(false);
    off = slash;
    return button;
  };
  // Effects then music, read from the left in either corner.
  const bool right = side > 0.5f;
  // Offsets count from the corner inward, so the order of the two flips: at the right, Music sits
  // at 0 and Effects one switch and one gap further in; at the left it is the other way round.
  const float second = kSwitch + kSwitchGap;
  buttons->effects = add("Effects", right ? second : 0.0f, kSpeakerIcon, buttons->effectsOff);
  buttons->music = add("Music", right ? 0.0f : second, kMusicIcon, buttons->musicOff);
  // Last, because it binds the buttons and slashes set above. Without a sound service it hides the
  // whole pair.
  buttons->Construct(engine.Get<SoundService>());
}

IdleGameScreen* BuildIdleGameScreen(engine::Engine& engine, GameObject* canvas) {
  GameObject* root = Stretched(engine, "IdleGameScreen", canvas);
  auto* screen = root->AddComponent<IdleGameScreen>();
  TopBar(engine, root, kTopInset + kSwitch + style::kGap);
  screen->soft = BuildMoneyCounter(engine, root);
  GameObject* panel = Element(engine, "ButtonsPanel", root, {{1.0f, 1.0f}, {-30, -200}, {180, 180}, {1.0f, 1.0f}});
  AddImage(panel, style::kHudGlass, -1, false)->cornerRadius = style::kCornerRadius;
  screen->buttonsPanel = panel;
  // A child of the root, made after the glass panel so that it lies on top. The panel is 180 wide
  // at -30 and the button 150 at -45, which leaves a rim of 15 on each side.
  screen->upgradesShow =
      AddButton(engine, "UpgradesShow", root, {{1.0f, 1.0f}, {-45, -215}, {150, 150}, {1.0f, 1.0f}}, style::kPrimary, "UP");
  screen->upgradesShow->gameObject().AddComponent<ui::KeepClear>();
  panel->SetActive(false);
  screen->upgradesShow->gameObject().SetActive(false);
  BuildSoundButtons(engine, root, 0.0f);
  return screen;
}

// The aim, the buttons and the messages are made first, then the sound switches, then the result
// panel, so that the result lies over the rest. The aim's dots are not built here: the generator
// gets the names of their templates, which RegisterUITemplates registers.
GlobalMapGameScreen* BuildGlobalMapGameScreen(engine::Engine& engine, GameObject* canvas) {
  GameObject* root = Stretched(engine, "GlobalMapGameScreen", canvas);
  auto* screen = root->AddComponent<GlobalMapGameScreen>();
  TopBar(engine, root, 340.0f);  // the back button, the switches and the range text
  GameObject* aim = Element(engine, "Aim", root, {{0.5f, 0.5f}, {0, 0}, {160, 160}});
  aim->AddComponent<ui::KeepClear>();
  AddImage(aim, style::kAimMarker, kDotIcon, false);
  auto* generator = aim->AddComponent<AimRadiusGenerator>();
  generator->centeAim = aim->GetComponent<ui::RectTransform>();
  generator->radiusElementPrefab = kAimDotTemplate;
  generator->halfRadiusElementPrefab = kAimHalfDotTemplate;
  screen->aim = aim;
  screen->aimRadiusGenerator = generator;
  screen->attack = AddButton(engine, "Attack", root, {{0.5f, 0.0f}, {0, 160}, {520, 170}, {0.5f, 0.0f}},
                             style::kDanger, "ATTACK");
  screen->attack->gameObject().AddComponent<ui::KeepClear>();
  screen->back = AddButton(engine, "Back", root, {{0.0f, 1.0f}, {kCornerInset, -kTopInset}, {kSwitch, kSwitch}, {0.0f, 1.0f}},
                           style::kHudBack, "<");
  GameObject* tutor = Element(engine, "SwipeTutor", root, {{0.5f, 0.0f}, {0, 420}, {700, 110}, {0.5f, 0.0f}});
  AddWorldLabel(engine, tutor, "Text", style::kTextButton, style::kOnColour)->SetText("SWIPE TO AIM");
  tutor->AddComponent<ui::KeepClear>();  // the world's bubbles step out of the hint's way
  screen->swipeTutor = tutor;
  GameObject* outOfRange = Element(engine, "OutOfRange", root, {{0.5f, 0.5f}, {0, 260}, {800, 110}});
  AddWorldLabel(engine, outOfRange, "Text", style::kTextButton, style::kWarningText)->SetText("OUT OF RANGE");
  outOfRange->AddComponent<ui::KeepClear>();
  screen->outOfRangeMsg = outOfRange;
  // Ends 220 + 100 = 320 below the top, within the 340 of the top strip, so no bubble is drawn
  // over it.
  GameObject* range = Element(engine, "Range", root, {{0.5f, 1.0f}, {0, -220}, {700, 100}, {0.5f, 1.0f}});
  screen->range = AddWorldLabel(engine, range, "Text", style::kTextRange, style::kOnColour);

  BuildSoundButtons(engine, root, 1.0f);  // before the result panel, which covers them when it shows

  // The result panel: a title, the earnings line, one primary action (the doubled reward, or on an
  // early strike a plain COLLECT) and a quiet CONTINUE below it.
  GameObject* result = Stretched(engine, "AttackResult", root);
  auto* widget = result->AddComponent<AttackResultWidget>();
  // AttackResultWidget binds this shade to the same action as the continue buttons, so a tap
  // outside the panel continues.
  widget->backgroundBtn = AddButton(engine, "Background", result, {}, style::kShade);
  widget->backgroundBtn->GetComponent<ui::RectTransform>()->Stretch();
  MakeShade(*widget->backgroundBtn);
  GameObject* panel = Element(engine, "Panel", result, {{0.5f, 0.5f}, {0, 0}, {940, 820}});
  // Takes taps as well: otherwise a tap between the buttons would reach the shade and continue.
  ui::Image* panelImage = AddImage(panel, style::kPanel);
  panelImage->cornerRadius = style::kCornerRadius;
  panelImage->shadow = true;
  GameObject* title = Element(engine, "Title", panel, {{0.5f, 1.0f}, {0, -50}, {860, 110}, {0.5f, 1.0f}});
  AddLabel(engine, title, "Text", style::kTextBig, style::kInk)->SetText("DIRECT HIT!");
  GameObject* earned = Element(engine, "Earned", panel, {{0.5f, 1.0f}, {0, -190}, {860, 140}, {0.5f, 1.0f}});
  AddImage(earned, style::kPanelInner, -1, false)->cornerRadius = style::kButtonCornerRadius;
  widget->earnedCoins = AddLabel(engine, earned, "Text", style::kTextBig, style::kInk);
  constexpr float kPrimaryY = 230.0f, kSecondaryY = 60.0f;
  // Reward and ContinueFirst share the rectangle at kPrimaryY, and showFirstContinue decides which
  // is seen. Continue starts at 60 and is kButton high, so it stays clear of them while kButton is
  // under 170.
  widget->rewardBtn =
      AddButton(engine, "Reward", panel, {{0.5f, 0.0f}, {0, kPrimaryY}, {640, 200}, {0.5f, 0.0f}}, style::kReward);
  GameObject* offer = Element(engine, "Offer", &widget->rewardBtn->gameObject(),
                              {{0.5f, 1.0f}, {0, -14}, {600, 70}, {0.5f, 1.0f}});
  AddLabel(engine, offer, "Text", style::kTextSmall, style::kOnColour)->SetText("WATCH AD: DOUBLE IT");
  GameObject* amount = Element(engine, "Amount", &widget->rewardBtn->gameObject(),
                               {{0.5f, 0.0f}, {0, 14}, {600, 110}, {0.5f, 0.0f}});
  widget->rewardCoins = AddLabel(engine, amount, "Text", style::kTextBig * 0.85f, style::kOnColour);
  widget->continueFirstBtn = AddButton(engine, "ContinueFirst", panel,
                                       {{0.5f, 0.0f}, {0, kPrimaryY}, {640, 200}, {0.5f, 0.0f}}, style::kPrimary,
                                       "COLLECT");
  widget->continueBtn = AddButton(engine, "Continue", panel, {{0.5f, 0.0f}, {0, kSecondaryY}, {440, style::kButton},
                                  {0.5f, 0.0f}}, style::kSecondary, "CONTINUE");
  widget->continueFirstBtn->gameObject().SetActive(false);
  // Must start hidden: the widget plays its sound only when it goes from hidden to shown.
  result->SetActive(false);
  screen->attackResultWidget = widget;
  return screen;
}

// The opening wipe, over everything: the scene shows through a rocket-shaped hole (the picture's
// middle) that grows from nothing; the picture's rim and four bands around it cover the rest of
// the screen in the wipe's tint, whatever the hole's size.
SceneTransition* BuildSceneTransition(engine::Engine& engine, GameObject* canvas) {
  const Color tint = style::kInk;
  constexpr float kFar = 40000.0f;  // farther than any screen reaches from the hole
  // Starts with no size, so the Left and Right bands meet and cover the screen completely.
  GameObject* wipe = Element(engine, "SceneTransition", canvas, {{0.0f, 0.0f}, {0, 0}, {0, 0}});
  auto* transition = wipe->AddComponent<SceneTransition>();
  transition->silhouette = wipe->GetComponent<ui::RectTransform>();
  transition->silhouetteImage = AddImage(wipe, tint, kSilhouetteIcon, false);
  transition->silhouetteImages = {ui::Sprite{kSilhouetteIcon}};
  struct Band {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size;
  };
  // Each band is fixed to one edge of the hole and reaches outward from it. Left and Right are
  // 80000 high and so take the corners too; Above and Below are just as wide as the hole, since
  // their width of 0 is added to anchors that span it. As children of the hole, they follow it
  // when it moves or grows.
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

ui::Label* BuildMoneyCounter(engine::Engine& engine, GameObject* screen) {
  // Takes a corner's width and a gap off both sides, as the counter is centred and has to clear
  // whatever stands in either corner.
  const float width = 1080.0f - 2.0f * (kCornerWidth + style::kGap);  // the narrowest canvas's middle
  GameObject* counter =
      Element(engine, "SoftCounter", screen, {{0.5f, 1.0f}, {0, -kTopInset}, {width, kSwitch}, {0.5f, 1.0f}});
  AddImage(counter, style::kHudBack, -1, false)->cornerRadius = kSwitch * 0.5f;
  return AddLabel(engine, counter, "Soft", style::kTextTitle, style::kOnColour);
}

// May be called again: the group's name stands for all four, which are registered together, so a
// further template belongs after the test as well. Each builder uses the engine it is passed and
// returns an object without a parent.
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
  // The component sits on the holder, not on the panel it hides, so its own object stays active
  // and Update goes on watching the store.
  GameObject* holder = Stretched(engine, "StorageBanner", canvas);
  auto* banner = holder->AddComponent<StorageBanner>();
  GameObject* panel = Element(engine, "Panel", holder, {{0.5f, 1.0f}, {0, -330}, {1000, 96}, {0.5f, 1.0f}});
  AddImage(panel, style::kAlarm, -1, false)->cornerRadius = style::kButtonCornerRadius;
  banner->panel = panel;
  banner->text = AddLabel(engine, panel, "Text", style::kTextSmall, style::kOnColour);
  panel->SetActive(false);
}
}  // namespace

// Builds the screen canvas and returns the view with its references set. The two game screens are
// left active here; UIView shows one and hides the other when UIService opens it.
UIView* BuildUIView(engine::Engine& engine) {
  // First, since the window and the aim refer to these templates by name.
  RegisterUITemplates(engine);
  GameObject* canvas = ui::CreateUIObject(engine, "UICanvas", nullptr);
  canvas->AddComponent<ui::Canvas>();
  auto* view = canvas->AddComponent<UIView>();
  GameObject* control = Stretched(engine, "ControlPanel", canvas);  // the joystick's area: takes no taps
  view->controlPanel = control;
  view->idleGameScreen = BuildIdleGameScreen(engine, canvas);
  view->globalMapGameScreen = BuildGlobalMapGameScreen(engine, canvas);
  view->upgradeWindow = BuildUpgradeWindow(engine, canvas);
  // After the screens and the window, so the warning is drawn over them.
  BuildStorageBanner(engine, canvas);

  view->sceneTransition = BuildSceneTransition(engine, canvas);
  return view;
}

// Numbers at the left and bars at the right, on a canvas 420 by 260. The arrays of names, colours
// and fields go in one order, and the loop fills the widget's fields through pointers.
RocketStatsWidget* BuildRocketStatsWidget(engine::Engine& engine, GameObject* parent) {
  constexpr float kText = style::kTextStats;
  GameObject* canvas = WorldCanvas(engine, "RocketStats", parent, {420, 260}, {0, 3, 0});
  canvas->GetComponent<ui::Canvas>()->smallestText = kText;
  AddImage(canvas, style::kHudBack, -1, false)->cornerRadius = style::kCornerRadius;
  auto* widget = canvas->AddComponent<RocketStatsWidget>();
  const char* names[3] = {"Distance", "Radius", "Damage"};
  const Color colors[3] = {style::kStatDistance, style::kStatRadius, style::kStatDamage};
  engine::Ref<ui::Label>* values[3] = {&widget->distanceValue, &widget->radiusValue, &widget->damageValue};
  engine::Ref<ui::Slider>* bars[3] = {&widget->distanceProgress, &widget->radiusProgress, &widget->damageProgress};
  for (int i = 0; i < 3; ++i) {
    // Rows start at -20, -100 and -180 and are 60 high, so the last ends 240 down, 20 above the
    // edge. The bar, 30 high, begins 15 lower than the text and so sits at the row's middle.
    const float y = -20.0f - 80.0f * static_cast<float>(i);
    GameObject* value = Element(engine, names[i], canvas, {{0.0f, 1.0f}, {20, y}, {160, 60}, {0.0f, 1.0f}});
    *values[i] = AddLabel(engine, value, "Value", kText, style::kOnColour, ui::HorizontalAlign::Left);
    *bars[i] = AddBar(engine, "Bar", canvas, {{0.0f, 1.0f}, {190, y - 15}, {210, 30}, {0.0f, 1.0f}}, colors[i]);
  }
  return widget;
}

// On a canvas 300 by 200 the reward bubble takes the upper 90 and the health panel the lower 80,
// and 30 stay free between them. Both start hidden, so a city shows nothing until its record asks
// for it.
CityStatsWidget* BuildCityStatsWidget(engine::Engine& engine, GameObject* parent) {
  GameObject* canvas = WorldCanvas(engine, "CityStats", parent, {300, 200}, {0, 0.5f, 0});
  canvas->GetComponent<ui::Canvas>()->smallestText = style::kTextSmall;
  auto* widget = canvas->AddComponent<CityStatsWidget>();
  GameObject* panel = Element(engine, "HealthPanel", canvas, {{0.5f, 0.0f}, {0, 0}, {280, 80}, {0.5f, 0.0f}});
  widget->healthBar = AddBar(engine, "HealthBar", panel, {{0.5f, 0.0f}, {0, 0}, {280, 30}, {0.5f, 0.0f}},
                             style::kHealth);
  GameObject* text = Element(engine, "Health", panel, {{0.5f, 1.0f}, {0, 0}, {280, 50}, {0.5f, 1.0f}});
  widget->health = AddWorldLabel(engine, text, "Text", style::kTextSmall, style::kOnColour);
  GameObject* bubble = Element(engine, "RewardBubble", canvas, {{0.5f, 1.0f}, {0, 0}, {240, 90}, {0.5f, 1.0f}});
  AddImage(bubble, style::kBubble, -1, false)->cornerRadius = style::kButtonCornerRadius;
  widget->reward = AddLabel(engine, bubble, "Text", style::kTextBubble, style::kInk);
  widget->healthPanel = panel;
  widget->rewardBubble = bubble;
  panel->SetActive(false);
  bubble->SetActive(false);
  return widget;
}

// Returns the two parts the caller needs rather than a component. The message is a child of the
// button, so hiding the button hides both.
LaboratorySelectView BuildLaboratorySelect(engine::Engine& engine, GameObject* parent) {
  // The button and the message sit below the canvas's centre (the laboratory), so that they leave
  // the space over it to the laboratory's bubble.
  GameObject* canvas = WorldCanvas(engine, "SelectLab", parent, {360, 520}, {0, 0, 0});
  LaboratorySelectView view;
  view.selectLab =
      AddButton(engine, "Select", canvas, {{0.5f, 0.0f}, {0, 0}, {340, 120}, {0.5f, 0.0f}}, style::kAccent, "SELECT");
  // Its lower edge is 20 over the button's top: the button takes 0 to 120 from the canvas's foot
  // and the message 140 to 240, which stays under the centre at 260.
  GameObject* message = Element(engine, "NewLabUnlocked", &view.selectLab->gameObject(),
                                {{0.5f, 1.0f}, {0, 20}, {360, 100}, {0.5f, 0.0f}});
  AddImage(message, style::kNews, -1, false)->cornerRadius = style::kButtonCornerRadius;
  AddLabel(engine, message, "Text", style::kTextBubble, style::kInk)->SetText("NEW LAB!");
  view.newLabUnlocked = message;
  view.selectLab->gameObject().SetActive(false);
  return view;
}

}  // namespace game
