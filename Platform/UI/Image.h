#pragma once
#include <string>

#include "Platform/UI/Graphic.h"

// A picture, or a plain rectangle of colour, filling its RectTransform. The colour tints the picture.
class Image : public Graphic {
public:
    std::string sprite;  // the name of a picture the renderer draws; empty: plain colour
};
