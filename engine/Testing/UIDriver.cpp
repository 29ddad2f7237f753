/*
 * Turns name paths into scene objects and drives pointer input at them, holding back input that a
 * real pointer could not deliver. Find parses the path and tries it against the root canvases in
 * the order CanvasRoots gives, and the methods that take a path look their object up through it.
 * CanTouch is the gate: Press, SetSlider and Drag call it first and go on only when it succeeds,
 * which is why they use the result of their second lookup without a null check. No state is kept
 * between calls, so each query reads the scene as it stands.
 */
#include "engine/Testing/UIDriver.h"

#include <algorithm>
#include <charconv>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Popup.h"
#include "engine/UI/PopupCanvas.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/View.h"

namespace Engine::Testing {

namespace {

// One step of a path. The index counts from 0 over active siblings of that name, as Child applies
// it.
struct Segment {
    std::string name;
    int index = -1;  // -1: no index given
};

// Splits a step at its first '[': "Card[2]" gives the name "Card" and index 2, while "Card" leaves
// the index at -1. False for an empty name, a missing closing bracket or a malformed index.
bool ParseSegment(std::string_view text, Segment& out) {
    out = {};
    const size_t open = text.find('[');
    if (open == std::string_view::npos) {
        out.name = std::string(text);
        return !out.name.empty();
    }
    if (open == 0 || text.back() != ']') return false;
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    int index = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character it cannot use, so ptr must reach the end, or "2x"
    // would pass as 2. A number too large for an int is reported through ec.
    if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size() || index < 0) return false;
    out.name = std::string(text.substr(0, open));
    out.index = index;
    return true;
}

bool ParsePath(std::string_view path, std::vector<Segment>& out) {
    out.clear();
    if (path.empty()) return false;
    size_t start = 0;
    // The bound is inclusive so that a trailing slash yields one more, empty part, which
    // ParseSegment rejects: "Garage/" is an error, not another spelling of "Garage".
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        Segment s;
        if (!ParseSegment(part, s)) return false;
        out.push_back(std::move(s));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return !out.empty();
}

// Looks among direct children only. Inactive ones never count towards an index; they serve only as
// the fallback for a bare name.
SceneObject* Child(const Transform& parent, const Segment& s) {
    SceneObject* firstOfName = nullptr;
    int active = 0;
    for (Transform* t : parent.Children()) {
        SceneObject* o = t->GetSceneObject();
        if (o->GetName() != s.name) continue;
        if (!firstOfName) firstOfName = o;
        if (!o->ActiveSelf()) continue;
        // With three children named "Card", the first inactive, "Card[1]" skips that one, counts
        // the second as 0 and returns the third.
        if (s.index < 0 || active == s.index) return o;
        ++active;
    }
    return s.index < 0 ? firstOfName : nullptr;
}

// Follows the segments from index `first` downwards and stops with null at the first that has no
// match. With nothing left to follow it returns `from` itself, which is how a path can name a
// canvas.
SceneObject* Walk(SceneObject* from, const std::vector<Segment>& segments, size_t first) {
    SceneObject* o = from;
    for (size_t i = first; o && i < segments.size(); ++i) o = Child(*o->GetTransform(), segments[i]);
    return o;
}

// Root canvases, the topmost first: the enabled ones by drawing order, then the disabled ones.
std::vector<SceneObject*> CanvasRoots() {
    std::vector<SceneObject*> roots;
    const std::vector<Canvas*> enabled = Canvas::RootCanvases();
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) roots.push_back((*it)->GetSceneObject());
    // This search includes inactive objects and disabled canvases, so it meets the enabled roots
    // again; the find keeps them at their earlier, topmost position.
    for (Canvas* c : FindObjectsOfType<Canvas>(true)) {
        if (!c->IsRootCanvas()) continue;
        SceneObject* o = c->GetSceneObject();
        if (std::find(roots.begin(), roots.end(), o) == roots.end()) roots.push_back(o);
    }
    if (PopupCanvas* popups = PopupCanvas::Instance()) {
        SceneObject* o = popups->GetSceneObject();
        if (std::find(roots.begin(), roots.end(), o) == roots.end()) roots.push_back(o);
    }
    return roots;
}

// "LoadingPopup/Backdrop" for an object under a popup, else its names from its root canvas down.
std::string Describe(const SceneObject* o) {
    std::vector<std::string> names;
    for (const SceneObject* p = o; p; p = p->ParentObject()) {
        names.push_back(p->GetName());
        if (p->GetComponent<Canvas>() && p->GetComponent<Canvas>()->IsRootCanvas()) break;
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
    // Starts again from the object and climbs past the root canvas where the path ended. The
    // nearest popup with a non-empty name is the one reported.
    for (const SceneObject* p = o; p; p = p->ParentObject())
        if (const Popup* popup = p->GetComponent<Popup>(); popup && !popup->PopupName().empty())
            return "'" + path + "' (popup '" + popup->PopupName() + "')";
    return "'" + path + "'";
}

const Canvas* DisabledCanvasAbove(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->ParentObject())
        if (const Canvas* c = p->GetComponent<Canvas>(); c && !c->Enabled()) return c;
    return nullptr;
}

// Checks the masks of the ancestors, not one on the object itself. Every enabled mask has to
// contain the point, so nested viewports all count.
bool InsideViewports(const SceneObject& o, const Vector2& point) {
    for (const SceneObject* p = o.ParentObject(); p; p = p->ParentObject())
        if (const RectMask2D* mask = p->GetComponent<RectMask2D>(); mask && mask->Enabled() && !mask->WorldClipRect().Contains(point))
            return false;
    return true;
}

Vector2 Centre(const SceneObject& o) {
    const RectTransform* rect = o.GetComponent<RectTransform>();
    return rect ? rect->WorldRect().Center() : Vector2(o.GetTransform()->Position());
}

UIDriver::Result Fail(std::string reason) { return {false, std::move(reason)}; }

}  // namespace

SceneObject* UIDriver::Find(std::string_view path, std::string* error) {
    std::vector<Segment> segments;
    if (!ParsePath(path, segments)) {
        if (error) *error = "'" + std::string(path) + "' is not a path of names (Name or Name[i], separated by /)";
        return nullptr;
    }
    for (SceneObject* root : CanvasRoots()) {
        // A canvas is not counted among siblings, so its own name matches bare or with [0], but
        // not with a higher index.
        const bool own = root->GetName() == segments[0].name && segments[0].index <= 0;
        if (own)
            if (SceneObject* o = Walk(root, segments, 1)) return o;
        // Also tried when the canvas's own name matched but the rest of the path did not, since a
        // child may share the canvas's name.
        if (SceneObject* o = Walk(root, segments, 0)) return o;
    }
    if (error) *error = "no object at '" + std::string(path) + "'";
    return nullptr;
}

// The checks run from cheap state to geometry, and the first that fails supplies the reason. A
// kind other than "any" or "slider" is looked up as a Button; "any" skips the component test
// altogether.
UIDriver::Result UIDriver::CanTouch(std::string_view path, std::string_view kind) {
    std::string error;
    SceneObject* o = Find(path, &error);
    if (!o) return Fail(error);
    if (!o->ActiveInHierarchy()) return Fail("'" + std::string(path) + "' is inactive");
    if (const Canvas* c = DisabledCanvasAbove(*o)) return Fail("the canvas " + Describe(c->GetSceneObject()) + " is disabled");
    if (kind != "any") {
        const Selectable* s = kind == "slider" ? static_cast<const Selectable*>(o->GetComponent<Slider>())
                                               : static_cast<const Selectable*>(o->GetComponent<Button>());
        if (!s) return Fail("'" + std::string(path) + "' is not a " + std::string(kind));
        if (!s->IsActiveAndEnabled() || !s->IsInteractable()) return Fail("'" + std::string(path) + "' is not interactable");
    }
    // Has to come before the centre is measured, so that layout changes made since the last frame
    // are in the rectangles used below.
    Canvas::ForceUpdateCanvases();
    const Vector2 centre = Centre(*o);
    if (!InsideViewports(*o, centre)) return Fail("'" + std::string(path) + "' is outside its viewport");
    SceneObject* hit = EventSystem::RaycastObject(centre);
    if (!hit) return Fail("nothing at the centre of '" + std::string(path) + "' takes a pointer");
    // The hit may lie below the object, such as the label of a button. A hit elsewhere means
    // something else would receive the press.
    if (!hit->GetTransform()->IsChildOf(*o->GetTransform())) return Fail("'" + std::string(path) + "' is covered by " + Describe(hit));
    return {true, {}};
}

// Success means that the click was delivered, not that a listener reacted to it.
UIDriver::Result UIDriver::Press(std::string_view path) {
    Result r = CanTouch(path, "button");
    if (!r) return r;
    EventSystem::Click(Centre(*Find(path)), PointerId);
    EventSystem::PointerRemove(PointerId);
    return r;
}

// Sets the value directly instead of moving a pointer, but only after the same checks as a press.
// CanTouch has established that the Slider component exists.
UIDriver::Result UIDriver::SetSlider(std::string_view path, float value) {
    Result r = CanTouch(path, "slider");
    if (!r) return r;
    Find(path)->GetComponent<Slider>()->SetValue(value);
    return r;
}

// Only the starting point is checked; the path of the drag and its end may lie anywhere.
UIDriver::Result UIDriver::Drag(std::string_view path, const Vector2& by, int steps) {
    Result r = CanTouch(path, "any");
    if (!r) return r;
    SceneObject* o = Find(path);
    const Canvas* canvas = o->GetComponentInParent<Canvas>(true);
    // Converts canvas units to screen units with the root canvas's factor, even when the nearest
    // canvas is nested: at a factor of 2, moving by (0, 100) travels 200 up.
    const float scale = canvas ? const_cast<Canvas*>(canvas)->RootCanvas()->ScaleFactor() : 1.0f;
    const Vector2 from = Centre(*o);
    EventSystem::Drag(from, from + by * scale, steps, PointerId);
    EventSystem::PointerRemove(PointerId);
    return r;
}

std::optional<std::string> UIDriver::Text(std::string_view path) {
    SceneObject* o = Find(path);
    if (!o) return std::nullopt;
    // The type needs its namespace here, because inside this class plain Text means the method.
    const Engine::Text* label = o->GetComponent<Engine::Text>();
    if (!label) label = o->GetComponentInChildren<Engine::Text>(true);
    if (!label) return std::nullopt;
    return label->GetText();
}

bool UIDriver::IsActive(std::string_view path) {
    SceneObject* o = Find(path);
    return o && o->ActiveInHierarchy();
}

// Looks at state only. Unlike CanTouch it ignores disabled canvases, viewports and covering
// objects, so true does not promise that a press will go through.
bool UIDriver::IsInteractable(std::string_view path) {
    SceneObject* o = Find(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    const Selectable* s = o->GetComponent<Selectable>();
    return s && s->IsActiveAndEnabled() && s->IsInteractable();
}

// False as well when the object has no canvas at or above it, as there is then nothing that could
// be enabled.
bool UIDriver::IsCanvasEnabled(std::string_view path) {
    SceneObject* o = Find(path);
    return o && o->GetComponentInParent<Canvas>(true) && !DisabledCanvasAbove(*o);
}

std::string UIDriver::CurrentNode() {
    const ScreenGraph* graph = ScreenGraph::Active();
    return graph ? graph->CurrentActiveNodeName() : std::string();
}

std::vector<std::string> UIDriver::ShownViews() {
    std::vector<std::string> names;
    for (const View* v : View::VisibleViews()) names.push_back(v->ViewName());
    return names;
}

std::vector<std::string> UIDriver::ShownPopups() {
    std::vector<std::string> names;
    for (const Popup* p : Popup::VisiblePopups()) names.push_back(p->PopupName());
    return names;
}

bool UIDriver::IsViewShown(std::string_view viewName) {
    const auto views = ShownViews();
    return std::find(views.begin(), views.end(), viewName) != views.end();
}

bool UIDriver::IsPopupShown(std::string_view popupName) {
    const auto popups = ShownPopups();
    return std::find(popups.begin(), popups.end(), popupName) != popups.end();
}

}  // namespace Engine::Testing
