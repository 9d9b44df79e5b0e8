#pragma once
#include "Platform/Render/Looks.h"

// The game's models, each centred on its local origin; scale the object to size. Models of
// coloured parts keep their colours under a white material.
//
//   "Heart"       1 x 1 in the x-y plane, 0.4 deep, facing -z
//   "Star"        five points, 1 x 1 in the x-y plane, 0.3 deep, facing -z
//   "Cloud"       a few puffs, about 2 x 1 x 1
//   "Magnet"      red horseshoe with silver tips, 1 x 1, opening down
//   "Scooter"     deck, two wheels and handlebar, about 0.6 x 1 x 1.6 (length along z)
//   "Barrier"     striped road barrier on two legs, 1 x 1 x 0.2
//   "TrafficCone" orange cone with a white band on a square foot, 1 tall
//   "Tree"        trunk and three stacked cones, 1 wide, 2 tall, base at y = 0
//   "Rock"        a lumpy boulder, about 1 x 0.7 x 1
//   "Lamp"        a street lamp, 3 tall, base at y = 0
//   "Bush"        three green puffs, base at y = 0
//   "Coin"        a flat gold disc with a raised rim, diameter 1, facing -z
void RegisterGameModels(MeshRegistry& meshes);
