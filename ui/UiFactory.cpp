/*
 * Assembles widgets from objects and components. Box is the common base: it creates the object and
 * places its rectangle, and the other rectangle builders add an Image, a Text or a widget on top.
 * Composite widgets pass their own transform as the parent of their label, fill or handle, so
 * these parts move with them.
 */
#include "ui/UiFactory.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Slider.h"
#include "ui/Text.h"

Canvas* UiFactory::MakeCanvas(Scene& scene, const std::string& name, int sortOrder) {
  GameObject* o = scene.CreateObject(name);
  o->AddComponent<RectTransform>();
  Canvas* c = o->AddComponent<Canvas>();
  c->sortOrder = sortOrder;
  return c;
}

EventSystem* UiFactory::MakeEventSystem(Scene& scene) {
  return scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
}

RectTransform* UiFactory::Box(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size,
                              Vector2 position) {
  // The scene is taken from the parent, so the parent must be non-null and belong to one.
  GameObject* o = parent->gameObject()->scene()->CreateObject(name, parent);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->Place(anchor, size, position);
  return rt;
}

Image* UiFactory::Panel(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position,
                        Color color, float cornerRadius) {
  RectTransform* rt = Box(parent, name, anchor, size, position);
  Image* img = rt->gameObject()->AddComponent<Image>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  return img;
}

Text* UiFactory::Label(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                       Vector2 anchor, Vector2 size, Vector2 position, Color color) {
  RectTransform* rt = Box(parent, name, anchor, size, position);
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->outline = true;
  t->outlineColor = UiPalette::textOutline;
  // The rim grows with the letters but never gets thinner than 2: size 48 gives 2.88, size 20
  // gives 2.
  t->outlineWidth = std::max(2.0f, fontSize * 0.06f);
  return t;
}

Button* UiFactory::TextButton(Transform* parent, const std::string& name, const std::string& label, Vector2 anchor,
                              Vector2 size, Vector2 position, Color face) {
  RectTransform* rt = Box(parent, name, anchor, size, position);
  Image* img = rt->gameObject()->AddComponent<Image>();
  img->color = face;
  // The radius is capped at 40, so a button 120 tall gets 36 and one 160 tall gets 40 rather than
  // 48.
  img->cornerRadius = std::min(size.y * 0.3f, 40.0f);
  img->edgeDepth = std::max(8.0f, size.y * 0.1f);
  Button* b = rt->gameObject()->AddComponent<Button>();
  // The label sits on the face, above the lower edge.
  Text* t = Label(&rt->gameObject()->transform, "Label", label, size.y * 0.42f, {0.5f, 0.5f}, size,
                  {0, img->edgeDepth * 0.5f});
  // Replaces the fixed anchor with a full stretch, so the label follows later changes of the
  // button's size. sizeDelta then counts relative to the parent: a 300 x 120 button has an edge of
  // 12 and a label of 276 x 108, lifted by 6.
  t->rectTransform()->anchorMin = {0, 0};
  t->rectTransform()->anchorMax = {1, 1};
  t->rectTransform()->sizeDelta = {-24, -img->edgeDepth};
  return b;
}

Slider* UiFactory::MakeSlider(Transform* parent, const std::string& name, Vector2 anchor, Vector2 size,
                              Vector2 position, Color fill) {
  RectTransform* rt = Box(parent, name, anchor, size, position);
  Image* track = rt->gameObject()->AddComponent<Image>();
  track->color = UiPalette::track;
  track->cornerRadius = size.y * 0.5f;
  Slider* s = rt->gameObject()->AddComponent<Slider>();

  RectTransform* f = Box(&rt->gameObject()->transform, "Fill", {0, 0}, {0, 0});
  // The fill has no size of its own, so its width is just the span between its anchors. Slider
  // moves the right one: on a track 400 wide, 0.25 gives 100. These starting anchors match the
  // slider's initial value of 0.
  f->anchorMax = {0, 1};
  f->pivot = {0, 0.5f};
  Image* fi = f->gameObject()->AddComponent<Image>();
  fi->color = fill;
  fi->cornerRadius = size.y * 0.5f;
  // Presses on the fill go through to the track beneath it.
  fi->raycastTarget = false;
  s->fillRect = f;

  // Slider writes only the x anchors, so the 0.5 here keeps the handle centred vertically.
  RectTransform* h = Box(&rt->gameObject()->transform, "Handle", {0, 0.5f}, {size.y * 1.5f, size.y * 1.5f});
  Image* hi = h->gameObject()->AddComponent<Image>();
  hi->color = Color::White();
  hi->cornerRadius = size.y;
  hi->edgeDepth = size.y * 0.12f;
  hi->edgeColor = {0.7f, 0.74f, 0.85f, 1};
  s->handleRect = h;
  return s;
}
