/*
 * Assembles widgets from scene objects, rectangles, images and text, then wires the parts into the
 * main component. The larger builders reuse the smaller ones: a button is a panel with a text, and
 * a slider or scroll view is made of panels, images and bare rectangles. Place and Stretch do the
 * positioning, where a size delta is added to the span between the anchors.
 */
#include "engine/UI/DefaultControls.h"

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/GeneratedSprites.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"

namespace Engine {

namespace {
const Color Track{0.20f, 0.22f, 0.27f, 1};
const Color Accent{0.98f, 0.62f, 0.12f, 1};
}  // namespace

void DefaultControls::Place(RectTransform& rect, const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& anchoredPosition,
                            const Vector2& sizeDelta, const Vector2& pivot) {
    // Replaces the whole placement: a caller that leaves out the pivot gets it set back to the
    // centre, whatever it was before.
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
}

void DefaultControls::Stretch(RectTransform& rect, float inset) {
    // The inset counts twice because both edges move in: 12 gives a delta of -24 on each axis,
    // centred in the parent.
    Place(rect, {0, 0}, {1, 1}, {0, 0}, {-2 * inset, -2 * inset});
}

Canvas* DefaultControls::CreateCanvas(const std::string& name, int sortingOrder) {
    SceneObject* o = SceneObject::Create(name);
    // Added before the canvas is fitted, so the rectangle is already there to be sized.
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->FitToScreen();
    return canvas;
}

RectTransform* DefaultControls::CreateRect(const std::string& name, Transform* parent) {
    return SceneObject::Create(name, parent)->AddComponent<RectTransform>();
}

Image* DefaultControls::CreatePanel(const std::string& name, Transform* parent, const Color& color) {
    Image* image = CreateImage(name, parent, "Panel");
    image->SetType(Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

Image* DefaultControls::CreateImage(const std::string& name, Transform* parent, const std::string& spriteName) {
    RectTransform* rt = CreateRect(name, parent);
    auto* image = rt->GetSceneObject()->AddComponent<Image>();
    if (!spriteName.empty()) image->SetSprite(GeneratedSprites::Get(spriteName));
    return image;
}

Text* DefaultControls::CreateText(const std::string& name, Transform* parent, const std::string& text, float fontSize) {
    RectTransform* rt = CreateRect(name, parent);
    // The height follows the font: the default size of 36 gives a 400x54 box.
    rt->SetSizeDelta({400, fontSize * 1.5f});
    auto* label = rt->GetSceneObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    // Keeps the text out of hit tests, so a press on a button's label lands on the background
    // behind it.
    label->raycastTarget = false;
    return label;
}

Button* DefaultControls::CreateButton(const std::string& name, Transform* parent, const std::string& label) {
    Image* background = CreatePanel(name, parent, Color(0.93f, 0.94f, 0.96f, 1));
    background->GetRectTransform()->SetSizeDelta({360, 120});
    auto* button = background->GetSceneObject()->AddComponent<Button>();
    button->targetGraphic = background;
    Text* text = CreateText("Label", background->GetTransform(), label, 48);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color(0.12f, 0.13f, 0.16f, 1));
    // Replaces the size CreateText gave: inside the 360x120 button the label becomes 336x96.
    Stretch(*text->GetRectTransform(), 12);
    return button;
}

Slider* DefaultControls::CreateSlider(const std::string& name, Transform* parent) {
    RectTransform* root = CreateRect(name, parent);
    root->SetSizeDelta({480, 60});
    Image* background = CreatePanel("Background", root->GetTransform(), Track);
    // Anchored to the middle half of the height, so the track is 30 units high in a 60-unit
    // slider.
    Place(*background->GetRectTransform(), {0, 0.25f}, {1, 0.75f}, {0, 0}, {0, 0});
    RectTransform* fillArea = CreateRect("Fill Area", root->GetTransform());
    // The area is 450 wide, 15 in from each side. The fill's 30-unit width is centred on its left
    // edge, so it starts flush with the track, and anchors spanning the area would make it 480,
    // the full track.
    Place(*fillArea, {0, 0.25f}, {1, 0.75f}, {0, 0}, {-30, 0});
    Image* fill = CreatePanel("Fill", fillArea->GetTransform(), Accent);
    Place(*fill->GetRectTransform(), {0, 0}, {0, 1}, {0, 0}, {30, 0});
    RectTransform* handleArea = CreateRect("Handle Slide Area", root->GetTransform());
    // Half a handle is kept free at each end: the area is 420 wide, so the 60-unit handle centred
    // on either edge stays inside the slider.
    Place(*handleArea, {0, 0}, {1, 1}, {0, 0}, {-60, 0});
    Image* handle = CreateImage("Handle", handleArea->GetTransform(), "Circle");
    Place(*handle->GetRectTransform(), {0, 0}, {0, 1}, {0, 0}, {60, 0});
    auto* slider = root->GetSceneObject()->AddComponent<Slider>();
    slider->fillRect = fill->GetRectTransform();
    slider->handleRect = handle->GetRectTransform();
    slider->targetGraphic = handle;
    return slider;
}

ScrollRect* DefaultControls::CreateScrollView(const std::string& name, Transform* parent) {
    Image* frame = CreatePanel(name, parent, Color(0.12f, 0.14f, 0.18f, 0.85f));
    frame->GetRectTransform()->SetSizeDelta({600, 400});
    RectTransform* viewport = CreateRect("Viewport", frame->GetTransform());
    Stretch(*viewport, 8);
    // The mask sits on the viewport, below the frame, so the frame's own panel is not clipped by
    // it.
    viewport->GetSceneObject()->AddComponent<RectMask2D>();
    RectTransform* content = CreateRect("Content", viewport->GetTransform());
    // Pinned by anchors and pivot to the top left, so a larger size extends right and down. The
    // size is the frame's 600x400 less the 8-unit inset on both sides; it is fixed and does not
    // follow a resized frame.
    Place(*content, {0, 1}, {0, 1}, {0, 0}, {584, 384}, {0, 1});
    auto* scroll = frame->GetSceneObject()->AddComponent<ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    return scroll;
}

}  // namespace Engine
