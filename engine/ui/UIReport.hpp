#pragma once
// Every visible user-interface element of the frame, as tests and designers check a layout.
//
// Rectangles are in screen pixels from the top left, y down (as in a screenshot). An element is an
// active object on a drawn canvas with a picture, a text or a button. Its "screen" is the object
// directly under its canvas that holds it (the screen or panel it belongs to), or the canvas itself.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

struct UIElementInfo {
  std::string screen;
  std::string canvas;
  int canvasIndex = 0;  // which canvas, counted in drawing order: tells canvases of one name apart
  std::string name;
  std::string path;  // object names from the canvas down, joined by '/'
  Rect rect;         // the element's rectangle, pixels
  bool clipped = false;  // partly hidden by a clipping parent (a scroll view); rect is what shows
  bool hasImage = false;
  int sprite = -1;  // the image's picture, -1 for a plain colour
  float alpha = 0.0f;  // the image's opacity
  bool hasText = false;
  std::string text;      // the label's text, markup and all
  float fontSize = 0.0f;       // the label's size, pixels per em
  float smallestFont = 0.0f;   // the smallest size any of its glyphs or pictures is laid out at
  Rect textRect;               // the laid-out glyphs and pictures, pixels
  std::vector<Rect> glyphBoxes;   // each glyph's box: advance by ascent to descent
  std::vector<Rect> spriteBoxes;  // each inline picture's drawing (inside its cell)
  bool takesClicks = false;  // a tap here stops at this element (or the button holding it)
  bool button = false;       // a button that can be clicked
  int order = 0;             // drawing order over the whole screen, back to front
};

std::vector<UIElementInfo> CollectUIElements(Engine& engine);
// The same as JSON: {"scene", "width", "height", "elements": [...]}.
std::string UIReportJson(Engine& engine);
// Writes UIReportJson into a file; false when it cannot be written.
bool WriteUIReport(Engine& engine, const std::string& path);

}  // namespace engine::ui
