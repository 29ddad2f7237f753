/*
 * Builds the widgets that the menu screens have in common, each from a default control that is
 * then placed, coloured and sized in one call. Most functions return the new component so that the
 * caller can adjust it further or attach behaviour. The scrolled row and the entry slide are only
 * prepared here: their layout groups are switched off and the tween does not start by itself, so
 * something else has to run them.
 */
#include "content/UI/MenuStyle.h"

#include <memory>

#include "engine/Animation/TweenAnimation.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Material.h"
#include "engine/UI/Button.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/Buttons/BasicButton.h"
#include "korvanta/UI/LayoutHelperManager.h"

namespace Content {

using Engine::DefaultControls;

// The anchor serves as both corners, so `size` is the real size and not an addition to a stretched
// one. The button has no click behaviour yet; callers add a listener, an event or Clicks.
Engine::Button* MenuStyle::Button(const std::string& name, Engine::Transform* parent, const std::string& label, const Engine::Color& colour,
                                  const Engine::Vector2& anchor, const Engine::Vector2& position, const Engine::Vector2& size) {
    Engine::Button* button = DefaultControls::CreateButton(name, parent, label);
    DefaultControls::Place(*button->GetComponent<Engine::RectTransform>(), anchor, anchor, position, size);
    if (auto* image = button->GetComponent<Engine::Image>()) image->SetColor(colour);
    if (Engine::Transform* text = button->GetTransform()->Find("Label"))
        if (auto* t = text->GetSceneObject()->GetComponent<Engine::Text>()) {
            t->SetColor(Ink);
            t->SetFontSize(ButtonSize);
        }
    return button;
}

// The button is made without label text, and the icon is added as a child that fills it apart from
// an inset.
Engine::Button* MenuStyle::IconButton(const std::string& name, Engine::Transform* parent, const std::string& icon, const Engine::Color& colour,
                                      const Engine::Vector2& anchor, const Engine::Vector2& position, float size) {
    Engine::Button* button = DefaultControls::CreateButton(name, parent, "");
    DefaultControls::Place(*button->GetComponent<Engine::RectTransform>(), anchor, anchor, position, {size, size});
    if (auto* image = button->GetComponent<Engine::Image>()) image->SetColor(colour);
    Engine::Image* glyph = DefaultControls::CreateImage("Icon", button->GetTransform(), icon);
    // Pointer hits pass through the icon to the button's own image.
    glyph->raycastTarget = false;
    glyph->SetColor(Ink);
    // The inset grows with the button: a size of 150 gives 30.
    DefaultControls::Stretch(*glyph->GetRectTransform(), size * 0.2f);
    return button;
}

// The component is added to the button's own object and pointed at that button. Call it once for
// each button, since every call adds another component.
void MenuStyle::Clicks(Engine::Button& button) { button.GetSceneObject()->AddComponent<Korvanta::BasicButton>()->button = &button; }

Engine::Text* MenuStyle::Title(const std::string& name, Engine::Transform* parent, const std::string& text) {
    return Label(name, parent, text, TitleSize, {0.5f, 1}, {0, -90}, {1200, 140});
}

Engine::Text* MenuStyle::Label(const std::string& name, Engine::Transform* parent, const std::string& text, float fontSize,
                               const Engine::Vector2& anchor, const Engine::Vector2& position, const Engine::Vector2& size) {
    Engine::Text* label = DefaultControls::CreateText(name, parent, text, fontSize);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    label->SetColor(Ink);
    DefaultControls::Place(*label->GetRectTransform(), anchor, anchor, position, size);
    return label;
}

// Builds the scroll view, then turns its content into a row that can be laid out on demand.
// `layout` is an output: the caller needs it to have the row rebuilt after entries change, because
// the groups are off and will not react by themselves.
Engine::ScrollRect* MenuStyle::ScrolledRow(const std::string& name, Engine::Transform* parent, const Engine::Vector2& anchor,
                                           const Engine::Vector2& position, const Engine::Vector2& size, float rowHeight, float spacing,
                                           Korvanta::LayoutHelperManager*& layout) {
    Engine::ScrollRect* scroll = DefaultControls::CreateScrollView(name, parent);
    scroll->vertical = false;
    DefaultControls::Place(*scroll->GetComponent<Engine::RectTransform>(), anchor, anchor, position, size);
    Engine::RectTransform* content = scroll->content.Get();
    // The width is only a starting value, equal to the viewport's; the fitter replaces it with the
    // row's preferred width at a rebuild. The height stays at `rowHeight`, as no vertical fit is
    // set.
    DefaultControls::Place(*content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size.x, rowHeight});
    auto* row = content->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    // The ends get the same gap as the space between entries. Three entries 320 wide with a
    // spacing of 20 need 3 * 320 + 4 * 20 = 1040 units.
    row->padding = {spacing, spacing, 0, 0};
    row->childAlignment = Engine::TextAnchor::MiddleLeft;
    // Entries keep their own size, so each must come with a width and height already set.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    auto* fitter = content->GetSceneObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    row->SetEnabled(false);
    fitter->SetEnabled(false);
    layout = content->GetSceneObject()->AddComponent<Korvanta::LayoutHelperManager>();
    layout->layoutGroups = {row, fitter};
    layout->_rectTransform = content;
    return scroll;
}

// Adds the tween to the rectangle's own object. The getter and setter hold a reference to `rect`,
// so the rectangle must live as long as the tween can run.
Engine::TweenAnimation* MenuStyle::SlideIn(Engine::RectTransform& rect, const Engine::Vector2& offset, float seconds) {
    auto* slide = rect.GetSceneObject()->AddComponent<Engine::TweenAnimation>();
    slide->animationType = Engine::TweenAnimation::AnimationType::Custom;
    slide->customGetter = [&rect] { return Engine::Vector3(rect.AnchoredPosition().x, rect.AnchoredPosition().y, 0); };
    slide->customSetter = [&rect](const Engine::Vector3& v) { rect.SetAnchoredPosition({v.x, v.y}); };
    slide->endValue = {offset.x, offset.y, 0};
    // Relative and "from" together make the offset the starting point, measured from the authored
    // place. The main menu's buttons stand at (-420, 230) with an offset of (0, -420), so they
    // start at (-420, -190) and end at (-420, 230).
    slide->isRelative = true;
    slide->isFrom = true;
    slide->duration = seconds;
    slide->easeType = Engine::Ease::OutCubic;
    slide->isIndependentUpdate = true;
    // Left for the view to start, so that it can play with each showing.
    slide->autoPlay = false;
    return slide;
}

// Layers a raw picture and a shade on one full-size root. Call it before building the screen's
// other parts if they are to be later siblings.
Korvanta::BlurredBackground* MenuStyle::BlurredBackdrop(Engine::Transform* parent) {
    Engine::RectTransform* root = DefaultControls::CreateRect("BlurredBackground", parent);
    DefaultControls::Stretch(*root);
    auto* picture = root->GetSceneObject()->AddComponent<Engine::RawImage>();
    picture->raycastTarget = false;
    picture->SetEnabled(false);  // until its snapshot is there
    Engine::Image* shade = DefaultControls::CreateImage("Shade", root->GetTransform());
    shade->SetColor(Backdrop);
    DefaultControls::Stretch(*shade->GetRectTransform());
    auto* blur = root->GetSceneObject()->AddComponent<Korvanta::BlurredBackground>();
    blur->uiImage = picture;
    // Each backdrop gets a material of its own, so changing its settings leaves other backdrops
    // alone.
    blur->blurMaterial = std::make_shared<Engine::Material>("BlurredBackground");
    blur->blurMaterial->shader = "Blur";
    blur->downSample = 4;
    blur->blurPasses = 4;
    return blur;
}

}  // namespace Content
