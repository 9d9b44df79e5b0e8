/*
 * Flattens the canvases into one list of graphics, later entries drawn over earlier ones, by
 * walking each canvas's tree recursively.
 */
#include "Platform/UI/UiDrawOrder.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/World.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"

namespace {
void CollectTree(const GameObject& object, std::vector<Graphic*>& into) {
    // Ends the walk for the whole subtree.
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) {
            // Pushed before the children are visited, which puts a parent beneath them.
            into.push_back(graphic);
        }
    }
    for (const Transform* child : object.transform.Children()) {
        if (child->gameObject.GetComponent<Canvas>()) continue;  // drawn in its own sorting order
        CollectTree(child->gameObject, into);
    }
}
}  // namespace

void CollectUiGraphics(const Canvas& canvas, std::vector<Graphic*>& into) {
    if (!canvas.isActiveAndEnabled()) return;
    // Appends without clearing, so calls for several canvases build one list.
    CollectTree(canvas.gameObject(), into);
}

std::vector<Graphic*> CollectUiGraphics(World& world) {
    std::vector<Graphic*> graphics;
    for (const Canvas* canvas : world.Server<CanvasList>().BottomToTop()) CollectUiGraphics(*canvas, graphics);
    return graphics;
}
