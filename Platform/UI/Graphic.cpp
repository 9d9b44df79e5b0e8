/*
 * Looks the RectTransform up on each call, so none is kept.
 */
#include "Platform/UI/Graphic.h"

#include "Platform/Core/GameObject.h"
#include "Platform/UI/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }
