#pragma once
#include <vector>

class Canvas;
class Graphic;
class World;

// The graphics of every enabled canvas in drawing order, bottom first: canvases by sorting order;
// within a canvas, depth first, a parent under its children and earlier siblings under later ones.
// Inactive objects and disabled graphics are left out; a nested canvas is drawn as its own.
std::vector<Graphic*> CollectUiGraphics(World& world);
void CollectUiGraphics(const Canvas& canvas, std::vector<Graphic*>& into);
