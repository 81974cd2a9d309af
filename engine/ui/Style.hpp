#pragma once
// The one look of every screen: colours, corner radius, shadow, text sizes and the size floors.
//
// Sizes are canvas units of the 1080 x 1920 reference canvas: on a 360 x 640 phone one unit is a
// third of a pixel, so kTextSmallest (36) is the 12-pixel floor and kButtonSmallest (132) the
// 44-pixel one. Screens build from these names; nothing else picks a colour or a size.
#include "engine/math/Math.hpp"

namespace engine::ui::style {

// Size floors on the 360 x 640 phone, in pixels, and the same in reference canvas units.
inline constexpr float kPhoneTextFloorPx = 12.0f;
inline constexpr float kPhoneButtonFloorPx = 44.0f;
inline constexpr float kTextSmallest = 36.0f;
inline constexpr float kButtonSmallest = 132.0f;

// Text sizes (canvas units per em).
inline constexpr float kTextSmall = 42.0f;
inline constexpr float kTextBody = 50.0f;
inline constexpr float kTextButton = 56.0f;
inline constexpr float kTextTitle = 66.0f;
inline constexpr float kTextBig = 84.0f;
inline constexpr float kTextStats = 40.0f;   // the rocket stats panel by the silo
inline constexpr float kTextBubble = 44.0f;  // a bubble over the world: a reward, "NEW LAB!"
inline constexpr float kTextRange = 64.0f;   // the map's range line under the top bar

// Element sizes.
inline constexpr float kButton = 144.0f;  // a square icon button, a tab's height
inline constexpr float kGap = 24.0f;
inline constexpr float kInset = 30.0f;

// Rounded panels and buttons with a soft shadow below them.
inline constexpr float kCornerRadius = 34.0f;
inline constexpr float kButtonCornerRadius = 28.0f;
inline constexpr Vector2 kShadowOffset{0.0f, -10.0f};
inline constexpr float kShadowSoftness = 22.0f;
inline const Color kShadow{0.05f, 0.07f, 0.12f, 0.3f};

// A pressed button shrinks a little and darkens; let go, it springs back.
inline constexpr float kPressedScale = 0.93f;
inline constexpr float kPressedShade = 0.78f;  // its colour times this
inline constexpr float kPressSpring = 18.0f;   // per second: how fast it follows the finger

// Colours.
inline const Color kPanel{0.97f, 0.97f, 0.99f, 1.0f};
inline const Color kPanelInner{0.9f, 0.93f, 0.97f, 1.0f};
inline const Color kWindow{0.84f, 0.88f, 0.94f, 1.0f};     // a window behind its cards
inline const Color kInk{0.11f, 0.13f, 0.2f, 1.0f};         // text on light panels
inline const Color kInkSoft{0.42f, 0.45f, 0.52f, 1.0f};    // secondary text on light panels
inline const Color kOnColour{1.0f, 1.0f, 1.0f, 1.0f};      // text on buttons and over the world
inline const Color kTextOutline{0.08f, 0.09f, 0.14f, 0.9f};  // behind text over the world
inline const Color kPrimary{0.3f, 0.74f, 0.34f, 1.0f};     // the one action a screen wants
inline const Color kSecondary{0.45f, 0.5f, 0.6f, 1.0f};    // the quiet alternative
inline const Color kDanger{0.9f, 0.3f, 0.26f, 1.0f};       // attack, close
inline const Color kReward{0.98f, 0.68f, 0.16f, 1.0f};     // watch an advertisement
inline const Color kHudBack{0.08f, 0.1f, 0.16f, 0.55f};    // counters and switches over the world
inline const Color kShade{0.0f, 0.0f, 0.0f, 0.55f};        // behind a modal panel
inline const Color kPlain{1.0f, 1.0f, 1.0f, 1.0f};         // a picture in its own colours
inline const Color kBubble{1.0f, 1.0f, 1.0f, 1.0f};        // a bubble over the world
inline const Color kHudGlass{1.0f, 1.0f, 1.0f, 0.3f};      // the lab's button holder
inline const Color kAccent{0.36f, 0.78f, 0.36f, 1.0f};     // a choice over the world: select a laboratory
inline const Color kNews{0.98f, 0.78f, 0.2f, 1.0f};        // something new opened
inline const Color kAlarm{0.75f, 0.16f, 0.14f, 0.92f};     // progress is not being kept
inline const Color kWarningText{1.0f, 0.35f, 0.3f, 1.0f};  // out of range
inline const Color kAimMarker{1.0f, 0.3f, 0.3f, 0.9f};
inline const Color kAimDots{1.0f, 1.0f, 1.0f, 0.9f};
inline const Color kBarBack{0.85f, 0.87f, 0.9f, 1.0f};     // behind a bar's fill
inline const Color kHealth{0.9f, 0.25f, 0.25f, 1.0f};
inline const Color kStatDistance{0.3f, 0.6f, 1.0f, 1.0f};
inline const Color kStatRadius{1.0f, 0.6f, 0.2f, 1.0f};
inline const Color kStatDamage{1.0f, 0.3f, 0.3f, 1.0f};
inline const Color kJoystickRing{0.1f, 0.12f, 0.18f, 0.45f};
inline const Color kJoystickFace{1.0f, 1.0f, 1.0f, 0.3f};
inline const Color kJoystickKnob{1.0f, 1.0f, 1.0f, 0.92f};

}  // namespace engine::ui::style
